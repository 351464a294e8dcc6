#include "routes/JudgementPhrases.h"

const std::array<std::string_view, 10> kIncursionPrefixes{
    "Watch out! You have ",
    "Whoa, looks like you've  ",
    "Look out! You ",
    "Turn around!  You just ",
    "Hey!  You just ",
    "Oh no!  You've ",
    "Are you completely lost?  You just ",
    "Be careful! I believe you ",
    "Zoiks! You just ",
    "Take it easy! You just ",
};

const std::array<std::string_view, 9> kTaxiErrorPrefixes{
    "Watch it, you ",      "Looks like you ",
    "Careful! You ",       "You ",
    "Hey!  You ",          "Check your heading indicator, you ",
    "Are you lost?  You ", "Be more careful, you ",
    "Check the map! You ",
};
