#pragma once

#include <QString>

#include <optional>

// Fixed-point text of `value` with `decimals` digits, in the C locale, rounded from the exact
// binary value with ties to even, as C's printf does ("%.2f"). Qt's QString::number rounds
// ties away from zero, which would put other numbers into file names and FFmpeg arguments.
QString fixed_text(double value, int decimals);

// The shortest C-locale text that reads back as `value`, with at least one decimal
// ("4.0", "3.32"), for showing a number the program itself wrote.
QString real_text(double value);

// The text of a real number as the user typed it, read in the C locale. Unreadable texts
// (empty, words, "nan", "inf", numbers too large to hold) give nothing.
std::optional<double> parse_real(const QString &text);
// The message a caller shows when `text` cannot be read as a number.
QString real_conversion_message(const QString &text);
