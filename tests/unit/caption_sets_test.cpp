#include "captions/caption_sets.h"
#include "tests/support/test_main.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

// Which set's constant each set uses for its title and hashtags, and how many tags it adds
// to the five that every set shares.
struct Sharing
{
    QString code;
    QString title_from;
    QString hashtags_from;
    int extra_tags;
};

const QList<Sharing> SHARING = {
    {u"EN"_s, u"EN"_s, u"EN"_s, 2},
    {u"NL"_s, u"NL"_s, u"NL"_s, 1},
    {u"DE"_s, u"DE"_s, u"DE"_s, 1},
    {u"FR"_s, u"EN"_s, u"FR"_s, 1},
    {u"ES"_s, u"EN"_s, u"ES"_s, 1},
    {u"IT"_s, u"EN"_s, u"IT"_s, 1},
    {u"PT"_s, u"EN"_s, u"ES"_s, 1},
};

const Sharing &sharing_of(const QString &code)
{
    return *std::find_if(
        SHARING.begin(), SHARING.end(), [&](const Sharing &s) { return s.code == code; });
}

qsizetype code_points(const QString &text)
{
    return text.toUcs4().size();
}

// Words separated by single spaces; any other white space is reported.
QStringList words_of(const QString &text, const QString &what, QStringList &problems)
{
    for (const QChar c : text) {
        if (c.isSpace() && c != QLatin1Char(u' '))
            problems << what + u" holds white space other than single spaces"_s;
    }
    const QStringList words = text.split(QLatin1Char(u' '));
    if (words.contains(QString()))
        problems << what + u" has a double space or a space at an end"_s;
    return words;
}

void check_length(
    const QString &text, const QString &what, int low, int high, QStringList &problems)
{
    const qsizetype length = code_points(text);
    if (length < low || length > high)
        problems << u"%1 has %2 characters, not %3 to %4"_s.arg(what).arg(length).arg(low).arg(
            high);
}

void check_title(const CaptionSet &set, QStringList &problems)
{
    check_length(set.title, u"title"_s, 32, 34, problems);
    const QStringList words = words_of(set.title, u"title"_s, problems);
    if (words.size() != 4)
        problems << u"title has %1 words, not 4"_s.arg(words.size());
    if (words.first() != u"Orlenta"_s)
        problems << u"title does not begin with the word Orlenta"_s;
}

void check_sentence(const QString &sentence, int low, int high, QStringList &problems)
{
    QStringList words = words_of(sentence, u"caption"_s, problems);
    if (words.size() < low || words.size() > high)
        problems << u"sentence \"%1\" has %2 words, not %3 to %4"_s.arg(sentence)
                        .arg(words.size())
                        .arg(low)
                        .arg(high);
    if (sentence.count(QLatin1Char('.')) != 1 || !sentence.endsWith(QLatin1Char('.')))
        problems << u"sentence \"%1\" has a full stop elsewhere than at its end"_s.arg(sentence);
    if (!sentence.front().isUpper())
        problems << u"sentence \"%1\" does not begin with a capital"_s.arg(sentence);
}

void check_caption(const CaptionSet &set, QStringList &problems)
{
    check_length(set.caption, u"caption"_s, 116, 132, problems);
    QStringList sentences;
    for (const QString &part : set.caption.split(u". "_s))
        sentences << (part.endsWith(QLatin1Char('.')) ? part : part + QLatin1Char('.'));
    if (!set.caption.endsWith(QLatin1Char('.')) || sentences.size() != 4) {
        problems << u"caption is not four sentences ending with full stops"_s;
        return;
    }
    for (int i = 0; i < 3; ++i)
        check_sentence(sentences[i], 1, 3, problems);
    check_sentence(sentences[3], 11, 13, problems);
    if (!sentences[3].startsWith(u"Orlenta "_s))
        problems << u"the last sentence does not begin with the word Orlenta"_s;
}

QStringList tags_of(const CaptionSet &set)
{
    return set.hashtags.split(QLatin1Char(u' '));
}

void check_hashtags(const CaptionSet &set, int extra_tags, QStringList &problems)
{
    check_length(set.hashtags, u"hashtags"_s, 71, 96, problems);
    const QStringList tags = words_of(set.hashtags, u"hashtags"_s, problems);
    for (const QString &tag : tags) {
        if (!tag.startsWith(QLatin1Char('#')) || tag.size() < 2 || tag.count(QLatin1Char('#')) != 1)
            problems << u"\"%1\" is not one tag"_s.arg(tag);
    }
    if (tags.size() != 5 + extra_tags)
        problems << u"%1 tags, not %2"_s.arg(tags.size()).arg(5 + extra_tags);
    const QStringList en_tags = tags_of(CAPTIONS[0]);
    if (tags.mid(0, 5) != en_tags.mid(0, 5))
        problems << u"the first five tags differ from those of EN"_s;
    if (tags.first() != u"#Orlenta"_s)
        problems << u"the first tag is not #Orlenta"_s;
    if (set.code == u"DE"_s && tags.last() != en_tags.value(5))
        problems << u"the last tag of DE is not the sixth tag of EN"_s;
}

// A set's own tags appear in no other set, but for the one DE takes from EN.
void check_own_tags(const CaptionSet &set, QStringList &problems)
{
    const QString taken = tags_of(CAPTIONS[0]).value(5).toCaseFolded();
    for (const CaptionSet &other : CAPTIONS) {
        if (&other.hashtags == &set.hashtags)
            continue;
        const bool en_and_de =
            QSet<QString>{set.code, other.code} == QSet<QString>{u"EN"_s, u"DE"_s};
        const QStringList theirs = tags_of(other).mid(5).join(u' ').toCaseFolded().split(u' ');
        for (const QString &tag : tags_of(set).mid(5)) {
            if (theirs.contains(tag.toCaseFolded()) && !(en_and_de && tag.toCaseFolded() == taken))
                problems << u"tag %1 is also one of %2's own"_s.arg(tag, other.code);
        }
    }
}

// Shared texts are the same constant; a text of its own is in no other set, not even as a copy.
void check_sharing(const CaptionSet &set, QStringList &problems)
{
    const Sharing &mine = sharing_of(set.code);
    for (const CaptionSet &other : CAPTIONS) {
        const Sharing &theirs = sharing_of(other.code);
        const struct
        {
            QString key;
            const QString &a;
            const QString &b;
            bool shared;
        } texts[] = {
            {u"title"_s, set.title, other.title, mine.title_from == theirs.title_from},
            {u"caption"_s, set.caption, other.caption, &set == &other},
            {u"hashtags"_s,
             set.hashtags,
             other.hashtags,
             mine.hashtags_from == theirs.hashtags_from},
        };
        for (const auto &text : texts) {
            if ((&text.a == &text.b) != text.shared || (text.a == text.b) != text.shared)
                problems << u"%1 of %2 and %3 should %4be the same constant"_s.arg(
                    text.key, set.code, other.code, text.shared ? QString() : u"not "_s);
        }
    }
}

} // namespace

class CaptionsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void codesAreTheSevenLanguagesInButtonOrder()
    {
        QStringList codes;
        for (const CaptionSet &set : CAPTIONS)
            codes << set.code;
        QCOMPARE(codes,
                 QStringList({u"EN"_s, u"NL"_s, u"DE"_s, u"FR"_s, u"ES"_s, u"IT"_s, u"PT"_s}));
    }

    void captionSetKeepsItsShape_data()
    {
        QTest::addColumn<QString>("code");
        for (const Sharing &row : SHARING)
            QTest::newRow(qPrintable(row.code)) << row.code;
    }

    void captionSetKeepsItsShape()
    {
        QFETCH(QString, code);
        const CaptionSet *set = find_caption_set(code);
        QVERIFY(set);
        QStringList problems;
        check_title(*set, problems);
        check_caption(*set, problems);
        check_hashtags(*set, sharing_of(code).extra_tags, problems);
        check_own_tags(*set, problems);
        check_sharing(*set, problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"\n"_s)));
    }

    void unknownCodeHasNoSet() { QVERIFY(!find_caption_set(u"en"_s)); }
};

TAVIMO_ENGINE_TEST_MAIN(CaptionsTest)
#include "caption_sets_test.moc"
