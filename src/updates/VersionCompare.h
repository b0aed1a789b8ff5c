#pragma once

#include <QString>

namespace quorvel {

// Orders two version texts such as "1.9", "1.10", "2.0.1-beta.2" or "2.0b3": the leading
// dot-separated numbers are compared numerically, a missing number counting as 0 (so "1.2"
// equals "1.2.0"); when they are equal, a version with a pre-release suffix ("-beta.2",
// "rc1") is below the same version without one, and two suffixes are compared run by run
// (numbers numerically, words case-insensitively, a number below a word, the shorter below
// the longer). A leading "v" and build metadata after "+" are ignored. Returns a negative
// number, 0 or a positive number.
int compareVersions(const QString& left, const QString& right);

} // namespace quorvel
