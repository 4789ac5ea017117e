#pragma once

#include "captions/caption_limits.h"

#include <QString>

// The text of `which` for the three texts (each already trimmed, as the copy buttons read
// them), put together exactly as that copy button puts it on the clipboard.
QString counted_text(CountedText which,
                     const QString &title,
                     const QString &caption,
                     const QString &hashtags);

// User-perceived characters: ICU's extended grapheme clusters, so "é" written as "e" and a
// combining accent, a flag or a family emoji joined with zero-width joiners each count 1.
int character_count(const QString &text);

// The length X gives a post, after its own counting rules. The text is first put into NFC
// (composed) form. Then every web address (see web_addresses) counts 23 whatever its
// length, every emoji sequence counts 2 as a whole, and every other code point counts 1 in
// the ranges 0–4351 (Latin and most alphabets, Hangul jamo excluded), 8192–8205, 8208–8223
// and 8242–8247 (spaces, dashes, quotes and primes), and 2 outside them (CJK, Hangul,
// symbols, emoji). An emoji sequence is one grapheme cluster that is a flag, a keycap, an
// emoji shown as emoji by default (Emoji_Presentation) or by the selector U+FE0F, a
// skin-tone modified emoji or a zero-width-joiner sequence of pictographs; a symbol that
// is shown as text ("©", "❤" without U+FE0F) counts as its code point.
int x_weighted_length(const QString &text);

// The hashtags in `text`: "#" followed by a letter, digit or "_" of any script, the tag
// going on over letters, combining marks, digits, "_" and the zero-width non-joiner
// (Persian). A "#" right after a letter, digit, mark or "_" starts no tag ("C#", "a#b"),
// nor does a "#" followed by anything else ("#", "##", "# tag", the keycap "#️⃣").
int hashtag_count(const QString &text);

// The length of `text` as `rule` measures it.
int measured_length(CountRule rule, const QString &text);
