#include "captions/caption_count.h"
#include "captions/caption_counters.h"
#include "captions/web_address.h"

#include "tests/support/test_main.h"

namespace {

const QString THUMBS_UP_MEDIUM = u"\U0001F44D\U0001F3FD"_s;
// Man, woman, girl, boy joined by zero-width joiners: seven code points.
const QString FAMILY = u"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"_s;
// Woman, medium skin tone, joiner, laptop.
const QString TECHNOLOGIST = u"\U0001F469\U0001F3FD\u200D\U0001F4BB"_s;
const QString FLAG_NL = u"\U0001F1F3\U0001F1F1"_s;
const QString FLAG_BE = u"\U0001F1E7\U0001F1EA"_s;
// The black flag with the tag letters "gbsct" and the cancel tag.
const QString FLAG_SCOTLAND =
    u"\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F"_s;
const QString KEYCAP_ONE = u"1\uFE0F\u20E3"_s;
const QString KEYCAP_HASH = u"#\uFE0F\u20E3"_s;
const QString GRINNING = u"\U0001F600"_s;
const QString RED_HEART = u"\u2764\uFE0F"_s;
const QString HEART_ON_FIRE = u"\u2764\uFE0F\u200D\U0001F525"_s;
// Index finger pointing up: shown as text by default, as emoji with a skin tone.
const QString POINTING_UP_LIGHT = u"\u261D\U0001F3FB"_s;
// Hangul "han" written as its three conjoining jamo.
const QString HAN_JAMO = u"\u1112\u1161\u11AB"_s;

QString repeated(const QString &text, int times)
{
    QString result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

QString tags(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << u"#tag%1"_s.arg(i);
    return list.join(u' ');
}

QStringList found_addresses(const QString &text)
{
    QStringList found;
    for (const TextSpan &span : web_addresses(text))
        found << text.mid(span.start, span.length);
    return found;
}

} // namespace

class CaptionCountUnitTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void charactersAreGraphemeClusters_data();
    void charactersAreGraphemeClusters();
    void xWeightsCodePointsEmojiAndAddresses_data();
    void xWeightsCodePointsEmojiAndAddresses();
    void webAddressesOfEveryForm_data();
    void webAddressesOfEveryForm();
    void hashtagsOfAnyScript_data();
    void hashtagsOfAnyScript();
    void countersShowEveryPlatformAgainstItsLimit_data();
    void countersShowEveryPlatformAgainstItsLimit();
};

void CaptionCountUnitTest::charactersAreGraphemeClusters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");

    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("ascii") << u"Tavimo"_s << 6;
    QTest::newRow("composed accent") << u"caf\u00E9"_s << 4;
    QTest::newRow("combining accent") << u"cafe\u0301"_s << 4;
    QTest::newRow("stacked combining marks") << u"q\u0303\u0323x"_s << 2;
    QTest::newRow("CJK") << u"日本語"_s << 3;
    QTest::newRow("Hangul jamo") << HAN_JAMO << 1;
    QTest::newRow("skin tone") << THUMBS_UP_MEDIUM << 1;
    QTest::newRow("family joined") << FAMILY << 1;
    QTest::newRow("joined with skin tone") << TECHNOLOGIST << 1;
    QTest::newRow("flag") << FLAG_NL << 1;
    QTest::newRow("two flags") << FLAG_NL + FLAG_BE << 2;
    QTest::newRow("tag sequence flag") << FLAG_SCOTLAND << 1;
    QTest::newRow("keycap") << KEYCAP_ONE << 1;
    QTest::newRow("line breaks") << u"a\n\nb\r\nc"_s << 6;
}

void CaptionCountUnitTest::charactersAreGraphemeClusters()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QCOMPARE(character_count(text), count);
}

void CaptionCountUnitTest::xWeightsCodePointsEmojiAndAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("weight");

    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("ascii") << u"Make it."_s << 8;
    QTest::newRow("Latin accents, composed first") << u"cafe\u0301 \u00E9t\u00E9"_s << 8;
    QTest::newRow("mark without composed form counts apart") << u"q\u0303"_s << 2;
    QTest::newRow("Cyrillic") << u"Привет"_s << 6;
    QTest::newRow("Arabic") << u"مرحبا"_s << 5;
    QTest::newRow("Devanagari") << u"नमस्ते"_s << 6;
    QTest::newRow("CJK") << u"日本語"_s << 6;
    QTest::newRow("Hangul syllables") << u"한국어"_s << 6;
    QTest::newRow("Hangul jamo composed first") << HAN_JAMO << 2;
    QTest::newRow("em dash, curly quote, zero-width space") << u"\u2014\u2019\u200B"_s << 3;
    QTest::newRow("ellipsis, euro, trade mark") << u"\u2026\u20AC\u2122"_s << 6;
    QTest::newRow("emoji") << u"a"_s + GRINNING + u"b"_s << 4;
    QTest::newRow("skin tone") << THUMBS_UP_MEDIUM << 2;
    QTest::newRow("family joined") << FAMILY << 2;
    QTest::newRow("joined with skin tone") << TECHNOLOGIST << 2;
    QTest::newRow("text-default base with skin tone") << POINTING_UP_LIGHT << 2;
    QTest::newRow("flag") << FLAG_NL << 2;
    QTest::newRow("two flags") << FLAG_NL + FLAG_BE << 4;
    QTest::newRow("tag sequence flag") << FLAG_SCOTLAND << 2;
    QTest::newRow("keycap") << KEYCAP_ONE << 2;
    QTest::newRow("keycap hash") << KEYCAP_HASH << 2;
    QTest::newRow("keycap without selector") << u"1\u20E3"_s << 2;
    QTest::newRow("heart as emoji") << RED_HEART << 2;
    QTest::newRow("heart on fire") << HEART_ON_FIRE << 2;
    QTest::newRow("copyright as text") << u"\u00A9"_s << 1;
    QTest::newRow("copyright as emoji") << u"\u00A9\uFE0F"_s << 2;
    QTest::newRow("address") << u"https://orlenta.com"_s << 23;
    QTest::newRow("long address")
        << u"Go to https://www.orlenta.com/download/tavimo/latest?ref=caption#start now"_s
        << 6 + 23 + 4;
    QTest::newRow("short address counts 23 too") << u"x.co"_s << 23;
    QTest::newRow("two bare addresses") << u"orlenta.com orlenta.nl/app"_s << 23 + 1 + 23;
    QTest::newRow("address in brackets, full stop") << u"(orlenta.com)."_s << 1 + 23 + 2;
    QTest::newRow("mail address is text") << u"info@orlenta.com"_s << 16;
    QTest::newRow("hashtag with a dot is text") << u"#orlenta.com"_s << 12;
    QTest::newRow("280 at the limit") << repeated(u"a"_s, 280) << 280;
}

void CaptionCountUnitTest::xWeightsCodePointsEmojiAndAddresses()
{
    QFETCH(QString, text);
    QFETCH(int, weight);
    QCOMPARE(x_weighted_length(text), weight);
}

void CaptionCountUnitTest::webAddressesOfEveryForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("addresses");

    const auto row = [](const char *name, const QString &text, const QStringList &found) {
        QTest::newRow(name) << text << found;
    };
    row("https", u"see https://orlenta.com/a?b=1#c today"_s, {u"https://orlenta.com/a?b=1#c"_s});
    row("http in capitals", u"HTTP://Orlenta.COM"_s, {u"HTTP://Orlenta.COM"_s});
    row("www", u"www.orlenta.com/tavimo"_s, {u"www.orlenta.com/tavimo"_s});
    row("bare generic domain", u"orlenta.com"_s, {u"orlenta.com"_s});
    row("bare country domain with path", u"tavimo.nl/help"_s, {u"tavimo.nl/help"_s});
    row("sub domains and port",
        u"api.eu.orlenta.co.uk:8080/x"_s,
        {u"api.eu.orlenta.co.uk:8080/x"_s});
    row("host in another script", u"https://例え.jp/パス"_s, {u"https://例え.jp/パス"_s});
    row("sentence punctuation stays outside",
        u"Visit orlenta.com, or https://orlenta.com/x!"_s,
        {u"orlenta.com"_s, u"https://orlenta.com/x"_s});
    row("quoted", u"\"www.orlenta.com\""_s, {u"www.orlenta.com"_s});
    row("brackets it opened stay",
        u"https://en.wikipedia.org/wiki/Tavi_(band))"_s,
        {u"https://en.wikipedia.org/wiki/Tavi_(band)"_s});
    row("mail address", u"info@orlenta.com"_s, {});
    row("other scheme", u"ftp://orlenta.com"_s, {});
    row("unknown long top-level domain", u"notes.txt"_s, {});
    row("capital after a full stop", u"Done.Go on."_s, {});
    row("number", u"3.14"_s, {});
    row("www without domain", u"www.orlenta"_s, {});
    row("scheme without host", u"https:// orlenta"_s, {});
    row("inside a word", u"seeorlenta.com"_s, {u"seeorlenta.com"_s});
    row("after a letter", u"xhttps://orlenta.com"_s, {});
}

void CaptionCountUnitTest::webAddressesOfEveryForm()
{
    QFETCH(QString, text);
    QFETCH(QStringList, addresses);
    QCOMPARE(found_addresses(text), addresses);
}

void CaptionCountUnitTest::hashtagsOfAnyScript_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");

    QTest::newRow("one") << u"#tavimo"_s << 1;
    QTest::newRow("the caption library's kind") << u"#Orlenta #video #creator"_s << 3;
    QTest::newRow("hash alone") << u"#"_s << 0;
    QTest::newRow("two hashes") << u"##"_s << 0;
    QTest::newRow("hash and space") << u"# tag"_s << 0;
    QTest::newRow("double hash before a tag") << u"##tag"_s << 1;
    QTest::newRow("Japanese") << u"#日本"_s << 1;
    QTest::newRow("German") << u"#München"_s << 1;
    QTest::newRow("Cyrillic") << u"#привет #мир"_s << 2;
    QTest::newRow("Arabic") << u"#تست"_s << 1;
    QTest::newRow("Devanagari with marks") << u"#ब्लॉग"_s << 1;
    QTest::newRow("combining accent inside") << u"#e\u0301te\u0301"_s << 1;
    QTest::newRow("mark first") << u"#\u0301x"_s << 0;
    QTest::newRow("digits and underscore") << u"#2026 #_"_s << 2;
    QTest::newRow("after a letter") << u"C# a#b"_s << 0;
    QTest::newRow("glued by a comma") << u"#one,#two"_s << 2;
    QTest::newRow("glued together") << u"#one#two"_s << 1;
    QTest::newRow("keycap") << KEYCAP_HASH << 0;
    QTest::newRow("after an emoji and a line break") << GRINNING + u"#one\n#two"_s << 2;
}

void CaptionCountUnitTest::hashtagsOfAnyScript()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QCOMPARE(hashtag_count(text), count);
}

void CaptionCountUnitTest::countersShowEveryPlatformAgainstItsLimit_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hashtags");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("over"); // "X", or "Instagram #" for its hashtags

    // The caption's copy is "{caption}\n\n{hashtags}": 18 + 2 + 14 characters.
    QTest::newRow("short texts") << u"Tavimo"_s << u"Make it. Share it."_s << u"#tavimo #video"_s
                                 << QStringList{u"X 34/280"_s,
                                                u"Instagram 34/2,200 \u00B7 #2/30"_s,
                                                u"TikTok 34/2,200"_s,
                                                u"YouTube title 6/100"_s,
                                                u"YouTube description 34/5,000"_s,
                                                u"Facebook 34/63,206"_s}
                                 << QStringList{};
    QTest::newRow("X exactly at 280 with emoji")
        << QString() << repeated(GRINNING, 139) << QString()
        << QStringList{u"X 280/280"_s,
                       u"Instagram 141/2,200 \u00B7 #0/30"_s,
                       u"TikTok 141/2,200"_s,
                       u"YouTube title 0/100"_s,
                       u"YouTube description 141/5,000"_s,
                       u"Facebook 141/63,206"_s}
        << QStringList{};
    QTest::newRow("X one over") << QString() << u"a"_s + repeated(GRINNING, 139) << QString()
                                << QStringList{u"X 281/280"_s,
                                               u"Instagram 142/2,200 \u00B7 #0/30"_s,
                                               u"TikTok 142/2,200"_s,
                                               u"YouTube title 0/100"_s,
                                               u"YouTube description 142/5,000"_s,
                                               u"Facebook 142/63,206"_s}
                                << QStringList{u"X"_s};
    QTest::newRow("30 hashtags and 2,200 characters")
        << QString() << repeated(u"x"_s, 2200 - 2 - tags(30).size()) << tags(30)
        << QStringList{u"X 2,200/280"_s,
                       u"Instagram 2,200/2,200 \u00B7 #30/30"_s,
                       u"TikTok 2,200/2,200"_s,
                       u"YouTube title 0/100"_s,
                       u"YouTube description 2,200/5,000"_s,
                       u"Facebook 2,200/63,206"_s}
        << QStringList{u"X"_s};
    QTest::newRow("31 hashtags and 2,201 characters")
        << QString() << repeated(u"x"_s, 2201 - 2 - tags(31).size()) << tags(31)
        << QStringList{u"X 2,201/280"_s,
                       u"Instagram 2,201/2,200 \u00B7 #31/30"_s,
                       u"TikTok 2,201/2,200"_s,
                       u"YouTube title 0/100"_s,
                       u"YouTube description 2,201/5,000"_s,
                       u"Facebook 2,201/63,206"_s}
        << QStringList{u"X"_s, u"Instagram"_s, u"Instagram #"_s, u"TikTok"_s};
    QTest::newRow("hashtags in the caption count too")
        << QString() << tags(31) << QString()
        << QStringList{u"X 209/280"_s,
                       u"Instagram 209/2,200 \u00B7 #31/30"_s,
                       u"TikTok 209/2,200"_s,
                       u"YouTube title 0/100"_s,
                       u"YouTube description 209/5,000"_s,
                       u"Facebook 209/63,206"_s}
        << QStringList{u"Instagram #"_s};
    QTest::newRow("title at 100 with combining accents")
        << repeated(u"e\u0301"_s, 100) << QString() << QString()
        << QStringList{u"X 2/280"_s,
                       u"Instagram 2/2,200 \u00B7 #0/30"_s,
                       u"TikTok 2/2,200"_s,
                       u"YouTube title 100/100"_s,
                       u"YouTube description 2/5,000"_s,
                       u"Facebook 2/63,206"_s}
        << QStringList{};
    QTest::newRow("title one over") << repeated(u"e\u0301"_s, 101) << QString() << QString()
                                    << QStringList{u"X 2/280"_s,
                                                   u"Instagram 2/2,200 \u00B7 #0/30"_s,
                                                   u"TikTok 2/2,200"_s,
                                                   u"YouTube title 101/100"_s,
                                                   u"YouTube description 2/5,000"_s,
                                                   u"Facebook 2/63,206"_s}
                                    << QStringList{u"YouTube title"_s};
    QTest::newRow("description at 5,000") << QString() << repeated(u"x"_s, 4998) << QString()
                                          << QStringList{u"X 5,000/280"_s,
                                                         u"Instagram 5,000/2,200 \u00B7 #0/30"_s,
                                                         u"TikTok 5,000/2,200"_s,
                                                         u"YouTube title 0/100"_s,
                                                         u"YouTube description 5,000/5,000"_s,
                                                         u"Facebook 5,000/63,206"_s}
                                          << QStringList{u"X"_s, u"Instagram"_s, u"TikTok"_s};
    QTest::newRow("Facebook one over, CJK")
        << QString() << repeated(u"\u65E5"_s, 63205) << QString()
        << QStringList{u"X 126,412/280"_s,
                       u"Instagram 63,207/2,200 \u00B7 #0/30"_s,
                       u"TikTok 63,207/2,200"_s,
                       u"YouTube title 0/100"_s,
                       u"YouTube description 63,207/5,000"_s,
                       u"Facebook 63,207/63,206"_s}
        << QStringList{
               u"X"_s, u"Instagram"_s, u"TikTok"_s, u"YouTube description"_s, u"Facebook"_s};
}

void CaptionCountUnitTest::countersShowEveryPlatformAgainstItsLimit()
{
    QFETCH(QString, title);
    QFETCH(QString, caption);
    QFETCH(QString, hashtags);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, over);

    QStringList shown;
    QStringList found_over;
    for (const CaptionCounter &counter : caption_counters(title, caption, hashtags)) {
        shown << counter.line;
        if (counter.text_over)
            found_over << counter.limit->platform;
        if (counter.hashtags_over)
            found_over << counter.limit->platform + u" #"_s;
        QCOMPARE(counter.over(), counter.text_over || counter.hashtags_over);
    }
    QCOMPARE(shown, lines);
    QCOMPARE(found_over, over);
}

TAVIMO_ENGINE_TEST_MAIN(CaptionCountUnitTest)
#include "caption_count_test.moc"
