#pragma once

#include <QString>

#include <optional>

// A moment in a clip as the user types it, in the C locale: seconds ("75", "75.25", ".5"),
// "m:ss" or "h:mm:ss", each with an optional fraction (".250") and sign, and spaces around.
// Minutes and seconds after a colon are two digits below 60 ("1:05", "1:02:03.5"). Gives
// nothing for any other text ("1:5", "1:60", "1,5", "1e3", "nan") and for a number too large
// to hold; a negative time is read, so that a caller can say what is wrong with it.
std::optional<double> parse_time_text(const QString &text);

// How a message says what can be typed as a time.
inline const QString TIME_FORMS =
    QStringLiteral("type seconds (75.5), m:ss (1:15.5) or h:mm:ss (1:01:15.5)");

// `seconds` (finite, not negative) to the nearest millisecond as "m:ss.fff" or, from an hour
// on, "h:mm:ss.fff": 75.25 gives "1:15.250", 3725 gives "1:02:05.000". parse_time_text reads
// it back within half a millisecond.
QString time_text(double seconds);
