#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The texts of a window's buttons and labels, each with a mnemonic marked by "&" ("&Choose
// video"), in order of importance: a text already marked keeps its mark, and the others
// avoid its key. Each other text takes the first key not yet taken that begins one of its
// words, else any other of its letters and digits not yet taken; when all of those are
// taken, it shares one: of the first `own_keys` texts (buttons that act at once, which a
// shared key turns into a mere focus) the fewest, and of those the one whose last acting
// holder is least important, then the fewest holders, then the one whose last holder is least
// important. So the first texts keep keys of their own and no key
// is held by many. Texts from `free_only_from` on (when it is not negative) take only keys
// nobody holds, or none. Keys are ASCII letters (either case counts as one) and digits; a text
// without one stays as it is. "&&", a literal "&", is kept and never taken for a mark.
QStringList
with_mnemonics(const QStringList &texts, qsizetype own_keys = 0, qsizetype free_only_from = -1);

// The key of the mark in `text` ("&Choose video" gives 'c'), in lower case; a null QChar when
// it has none.
QChar mnemonic_key(const QString &text);

// `text` as shown: the mark taken out, "&&" as "&".
QString without_mnemonic(const QString &text);
