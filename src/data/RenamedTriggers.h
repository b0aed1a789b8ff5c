#pragma once

#include <QString>

#include <utility>

// Built-in triggers that were renamed, old first: kaomoji whose triggers began with a word
// people type for an emoji, and so outranked it. A use counted under the old trigger is kept
// under the new one.
namespace quorvel {

inline const std::pair<QString, QString> kRenamedTriggers[] = {
    { QStringLiteral("doubleflip"), QStringLiteral("kao_doubleflip") },
    { QStringLiteral("sad_lenny"), QStringLiteral("kao_sad_lenny") },
    { QStringLiteral("crying_lenny"), QStringLiteral("kao_crying_lenny") },
    { QStringLiteral("suspicious"), QStringLiteral("kao_suspicious") },
    { QStringLiteral("happy"), QStringLiteral("kao_happy") },
    { QStringLiteral("smiling"), QStringLiteral("kao_smiling") },
    { QStringLiteral("laugh"), QStringLiteral("kao_laugh") },
    { QStringLiteral("hooray"), QStringLiteral("kao_hooray") },
    { QStringLiteral("smug"), QStringLiteral("kao_smug") },
    { QStringLiteral("smirking"), QStringLiteral("kao_smirking") },
    { QStringLiteral("proud"), QStringLiteral("kao_proud") },
    { QStringLiteral("happy_tears"), QStringLiteral("kao_happy_tears") },
    { QStringLiteral("love"), QStringLiteral("kao_love") },
    { QStringLiteral("lovestruck"), QStringLiteral("kao_lovestruck") },
    { QStringLiteral("hearteyes"), QStringLiteral("kao_hearteyes") },
    { QStringLiteral("soft_love"), QStringLiteral("kao_soft_love") },
    { QStringLiteral("lovebirds"), QStringLiteral("kao_lovebirds") },
    { QStringLiteral("sad"), QStringLiteral("kao_sad") },
    { QStringLiteral("crying"), QStringLiteral("kao_crying") },
    { QStringLiteral("tears"), QStringLiteral("kao_tears") },
    { QStringLiteral("heartbroken"), QStringLiteral("kao_heartbroken") },
    { QStringLiteral("facepalming"), QStringLiteral("kao_facepalming") },
    { QStringLiteral("mad"), QStringLiteral("kao_mad") },
    { QStringLiteral("annoyed"), QStringLiteral("kao_annoyed") },
    { QStringLiteral("puzzled"), QStringLiteral("kao_puzzled") },
    { QStringLiteral("meh"), QStringLiteral("kao_meh") },
    { QStringLiteral("surprised"), QStringLiteral("kao_surprised") },
    { QStringLiteral("shocked"), QStringLiteral("kao_shocked") },
    { QStringLiteral("gasp"), QStringLiteral("kao_gasp") },
    { QStringLiteral("wow"), QStringLiteral("kao_wow") },
    { QStringLiteral("scared"), QStringLiteral("kao_scared") },
    { QStringLiteral("nervous"), QStringLiteral("kao_nervous") },
    { QStringLiteral("anxious"), QStringLiteral("kao_anxious") },
    { QStringLiteral("nervous_laugh"), QStringLiteral("kao_nervous_laugh") },
    { QStringLiteral("oops"), QStringLiteral("kao_oops") },
    { QStringLiteral("phew"), QStringLiteral("kao_phew") },
    { QStringLiteral("deadpan"), QStringLiteral("kao_deadpan") },
    { QStringLiteral("tired"), QStringLiteral("kao_tired") },
    { QStringLiteral("dealwithit"), QStringLiteral("kao_dealwithit") },
    { QStringLiteral("party"), QStringLiteral("kao_party") },
    { QStringLiteral("flex"), QStringLiteral("kao_flex") },
    { QStringLiteral("strong"), QStringLiteral("kao_strong") },
    { QStringLiteral("victory"), QStringLiteral("kao_victory") },
    { QStringLiteral("peace"), QStringLiteral("kao_peace") },
    { QStringLiteral("highfive"), QStringLiteral("kao_highfive") },
    { QStringLiteral("puppy"), QStringLiteral("kao_puppy") },
    { QStringLiteral("bunny"), QStringLiteral("kao_bunny") },
    { QStringLiteral("shuffle"), QStringLiteral("kao_shuffle") },
    { QStringLiteral("magic"), QStringLiteral("kao_magic") },
    { QStringLiteral("sparkly"), QStringLiteral("kao_sparkly") },
    { QStringLiteral("wizard"), QStringLiteral("kao_wizard") },
    { QStringLiteral("sparkle_eyes"), QStringLiteral("kao_sparkle_eyes") },
    { QStringLiteral("waving"), QStringLiteral("kao_waving") },
    { QStringLiteral("please"), QStringLiteral("kao_please") },
    { QStringLiteral("thanks"), QStringLiteral("kao_thanks") },
    { QStringLiteral("hot_drink"), QStringLiteral("kao_hot_drink") },
    { QStringLiteral("cheers"), QStringLiteral("kao_cheers") },
    { QStringLiteral("dead"), QStringLiteral("kao_dead") },
    { QStringLiteral("evil"), QStringLiteral("kao_evil") },
    { QStringLiteral("singing"), QStringLiteral("kao_singing") },
    { QStringLiteral("puppy_eyes"), QStringLiteral("kao_puppy_eyes") },
    { QStringLiteral("nerd"), QStringLiteral("kao_nerd") },
};

} // namespace quorvel
