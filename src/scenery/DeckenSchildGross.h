// A large terminal ceiling sign (Deckenschild): a text in the middle and an arrow on each side,
// each picked from a texture atlas of six rows by the main texture offset of its material.
#pragma once

#include "engine/core/Component.h"

#include <array>
#include <memory>

namespace engine {
class Texture;
}

namespace scenery {

class DeckenSchildGross : public engine::Component {
public:
    enum class PfeilType { Oben = 0, RechtsOben = 1, Rechts = 2, Links = 3, LinksOben = 4, KeinPfeil = 5 };
    enum class TextType {
        Gepaeckausgabe = 0,
        Passkontrolle = 1,
        Ausgang = 2,
        Toiletten = 3,
        Flugsteig = 4,
        Zentralbereich = 5,
        Parkplaetze = 6,
        Diverses = 7,
        Flugscheine = 8,
        CheckIn = 9,
        Reisebuero = 10,
        AnbindungBahnEtc = 11
    };

    int matIndexMitte = 0;       // material of the text, by index in the sign's renderer
    int matIndexPfeilLinks = 0;  // material of the left arrow
    int matIndexPfeilRechts = 0; // material of the right arrow
    std::shared_ptr<const engine::Texture> texture1, texture2; // the two text atlases
    PfeilType pfeilLinks = PfeilType::Oben;
    PfeilType pfeilRechts = PfeilType::Oben;
    TextType textType = TextType::Gepaeckausgabe;

    DeckenSchildGross();
    void update() override;

private:
    std::array<float, 12> yoffset; // vertical atlas offset per entry
    std::array<int, 12> textureID; // 0: texture1, otherwise texture2
};

} // namespace scenery
