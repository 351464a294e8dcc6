/*
 * Holds the phrases the supervisor can say at a finish, in four pools. verdictFor() in
 * GameManager.cpp picks the pool from the error counts, and stoppedAtFinish() draws one entry from
 * it at random. Each array's size is written here and in the header, so adding or removing a
 * phrase means changing both; a size larger than the list would leave empty phrases at the end
 * that could be drawn.
 */
#include "challenge/FeedbackPhrases.h"

// Drawn from one incursion upwards, whatever the taxi errors.
const std::array<std::string_view, 15> kIncursionPool{
    "Be more careful with entering active runways.",
    "Aside from the runway incursion, good job I suppose.",
    "Try to stay off those runways, when you don't have a clearance.",
    "I'm glad nobody was landing when you entered that runway.",
    "My four-year-old could do a better job than that.",
    "Tonight's homework:  become familiar with runway signage.",
    "You've been written up for a runway incursion.",
    "For our paperwork, is your last name spelled, 'TROUBLE'?",
    "Seriously, you pilots are making me run out of infraction forms.",
    "Maybe consider a career as a bus driver instead.",
    "Watch those runway hold signs, please.",
    "Be extremely careful with those runway signs.",
    "Stay OFF those active runways without a clearance.",
    "Except for that little runway incursion, fine job.",
    "You almost TOOK OUT a Cessna when you entered the runway.",
};

// Drawn for two or more taxi errors without an incursion. The texts name no number, since the same
// phrase may follow 2 errors or 9.
const std::array<std::string_view, 10> kSeveralErrorsPool{
    "Some difficulty taxiing.  otherwise, good job.",
    "You are sitting on a solid 6/10 score for your effort.",
    "Congratulations on a job... done.",
    "You took the long way, but you eventually got there.",
    "Your taxiing needs a little work.",
    "Good, but your compass might need a compass swing.",
    "You need a little work with the sign reading.",
    "Your taxiing needs work.",
    "Strive to read those taxiway signs, please.",
    "There is some room for improvement.",
};

// Drawn for exactly one taxi error and no incursion, so a phrase here may speak of a single
// mistake or say that no runway was entered.
const std::array<std::string_view, 10> kOneErrorPool{
    "A minor mistake, otherwise nice work.",
    "Not bad.  You basically followed my directions.",
    "One tiny little mistake, otherwise good job.",
    "Good work.  You didn't enter a runway like the last pilot.",
    "Almost perfect, almost.",
    "You did it, without being written up for anything.",
    "ALMOST a good job.  Keep working at it...",
    "Keep it up!  Soon you'll be a pro at this.",
    "Strive for taxi perfection.",
    "A minor error, but no big deal.",
};

// Drawn when both counts are 0. Two of the 21 indexes lead to "Obviously, you've done this
// before!".
const std::array<std::string_view, 21> kCleanPool{
    "You did it!  Nice work.",
    "You followed directions.  Good work!",
    "Well done!  Thanks for paying attention.",
    "Mission accomplished!  Good work!",
    "Good job!  You are ready for a bigger airport.",
    "Wow, nice taxiing! Did you use GPS for that one? ;)",
    "Obviously, you've done this before!",
    "Impressive! You managed to avoid all the stationary objects this time...",
    "10 out of 10 on the taxiing, but don’t let it go to your head.",
    "Well done! You’re the taxi king!",
    "You’re a natural! You might actually be ready to FLY the thing...",
    "Great job! Now if only you could land as well as you taxi ;)",
    "Congratulations on not getting lost!",
    "Another incursion-free mission accomplished!",
    "Perfect.  That's how you do THAT.",
    "Obviously, you've done this before!",
    "Good, good...  now we need to get you taxiing a little FASTER!",
    "Now THAT was a good taxi job.",
    "Now if only ALL pilots taxied as well as you do.",
    "We need to find you a more complicated airport.",
    "Commendable job!  You are ready for a major international!",
};
