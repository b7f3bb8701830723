#pragma once
// The figures of the progress dialog: the percentage of a fraction done and
// the estimated and elapsed times as "hh : mm : ss".
#include <QString>
#include <optional>

// Fraction x 100 cut toward zero (0.999 gives 99); NaN gives 0.
int ProgressPercent(double fraction);
// "%2d : %2d : %2d" of whole seconds.
QString HoursMinutesSeconds(long long seconds);

struct TProgressTimes {
    QString estimated;  // predicted length of the whole job
    QString elapsed;
};
// Times at `nowSeconds` for a job started at `startSeconds`; nothing for a
// fraction that is not above 0 (no division).
std::optional<TProgressTimes> ProgressTimes(double fraction, double nowSeconds, long long startSeconds);
