// A small terminal ceiling sign: one pictogram picked from a 4 x 4 texture atlas (two atlases)
// by the main texture offset of its material.
#pragma once

#include "engine/core/Component.h"

#include <array>
#include <memory>

namespace engine {
class Texture;
}

namespace scenery {

class DeckenSchildKlein : public engine::Component {
public:
    enum class SchildType {
        GateA = 0,
        GateB = 1,
        GateC = 2,
        GateD = 3,
        GateE = 4,
        GateF = 5,
        GateG = 6,
        GateH = 7,
        GateI = 8,
        GateJ = 9,
        Info = 10,
        Locker = 11,
        LostNFound = 12,
        TicketKontrolle = 13,
        Shop = 14,
        GeldAutomat = 15,
        GepaeckKontrolle = 16,
        PassKontrolle = 17,
        Raucherzone = 18,
        Nichtraucher = 19,
        Aufzug = 20,
        Wartezone = 21,
        Treppe = 22,
        Wickelraum = 23,
        Rolltreppe = 24,
        Briefkasten = 25,
        Telefon = 26,
        WC = 27,
        Ruheraum = 28,
        DurchVerboten = 29,
        Kaffee = 30,
        Cocktail = 31
    };

    int matIndex = 0; // material of the pictogram, by index in the sign's renderer
    std::shared_ptr<const engine::Texture> texture1, texture2;
    SchildType schildType = SchildType::GateA;

    DeckenSchildKlein();
    void update() override;

private:
    std::array<float, 32> xoffset;
    std::array<float, 32> yoffset;
    std::array<int, 32> textureID; // 0: texture1, otherwise texture2
};

} // namespace scenery
