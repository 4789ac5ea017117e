#include "app/captions/caption_counter_view.h"
#include "captions/caption_counters.h"
#include "tests/support/test_window.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// Rows of CAPTION_LIMITS.
constexpr int X_ROW = 0;
constexpr int INSTAGRAM_ROW = 1;
constexpr int YOUTUBE_TITLE_ROW = 3;

QColor color_of(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

// Typed key by key where Qt Test has keys for it, else put in as an input method would.
void type_into(QPlainTextEdit *area, const QString &text)
{
    area->moveCursor(QTextCursor::End);
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
    if (ascii)
        QTest::keyClicks(area, text);
    else
        area->insertPlainText(text);
}

// What the engine says for the texts the copy buttons would take from `app`.
QStringList engine_lines(TavimoApp &app)
{
    QStringList lines;
    for (const CaptionCounter &counter : caption_counters(app.get_text(app.title_text),
                                                          app.get_text(app.caption_text),
                                                          app.get_text(app.hashtag_text)))
        lines << counter.line;
    return lines;
}

QStringList shown_lines(const CaptionCounterView &view)
{
    QStringList lines;
    for (int row = 0; row < static_cast<int>(CAPTION_LIMITS.size()); ++row)
        lines << view.line(row);
    return lines;
}

} // namespace

class CaptionCountersPanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesFollowTypingAndLanguages();
    void figureTurnsToAlarmOneCharacterOver_data();
    void figureTurnsToAlarmOneCharacterOver();
    void countersStandUnderTheCopyRow();
};

void CaptionCountersPanelTest::linesFollowTypingAndLanguages()
{
    TestWindow window;
    TavimoApp &app = window.app;
    const CaptionCounterView &view = *app.caption_counters_view;
    QCOMPARE(shown_lines(view), engine_lines(app));

    app.caption_text->clear();
    app.hashtag_text->clear();
    // As "Copy caption" would copy it: the caption, an empty line, the hashtags.
    QCOMPARE(view.line(X_ROW), u"X 2/280"_s);
    type_into(app.caption_text, u"  Hé 👍🏽"_s);
    QCOMPARE(view.line(X_ROW), u"X 7/280"_s);
    QCOMPARE(view.line(INSTAGRAM_ROW), u"Instagram 6/2,200 · #0/30"_s);
    type_into(app.hashtag_text, u"#été #日本"_s);
    QCOMPARE(view.line(INSTAGRAM_ROW), u"Instagram 14/2,200 · #2/30"_s);
    QCOMPARE(shown_lines(view), engine_lines(app));

    QRadioButton *dutch = nullptr;
    for (QRadioButton *radio : app.caption_box->findChildren<QRadioButton *>()) {
        if (shown_text(radio->text()) == u"NL"_s)
            dutch = radio;
    }
    QVERIFY(dutch);
    dutch->click();
    QCOMPARE(shown_lines(view), engine_lines(app));
    QVERIFY(view.line(X_ROW) != u"X 7/280"_s);
}

void CaptionCountersPanelTest::figureTurnsToAlarmOneCharacterOver_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("area"); // "title", "caption" or "hashtags"
    QTest::addColumn<QString>("at_limit");
    QTest::addColumn<QString>("one_more");
    QTest::addColumn<bool>("hashtag_figure");

    // The caption counts with the two line breaks before the (empty) hashtags.
    QTest::newRow("X post") << X_ROW << u"caption"_s << QString(278, u'a') << u"b"_s << false;
    QTest::newRow("X post, one emoji counts 2")
        << X_ROW << u"caption"_s << QString(276, u'a') + u"😀"_s << u"b"_s << false;
    QTest::newRow("YouTube title")
        << YOUTUBE_TITLE_ROW << u"title"_s << QString(100, u'a') << u"b"_s << false;
    QStringList tags;
    for (int i = 0; i < 30; ++i)
        tags << u"#t%1"_s.arg(i);
    QTest::newRow("Instagram hashtags")
        << INSTAGRAM_ROW << u"hashtags"_s << tags.join(u' ') << u" #x"_s << true;
}

void CaptionCountersPanelTest::figureTurnsToAlarmOneCharacterOver()
{
    QFETCH(int, row);
    QFETCH(QString, area);
    QFETCH(QString, at_limit);
    QFETCH(QString, one_more);
    QFETCH(bool, hashtag_figure);
    TestWindow window;
    TavimoApp &app = window.app;
    for (QPlainTextEdit *text : {app.title_text, app.caption_text, app.hashtag_text})
        text->clear();
    QPlainTextEdit *typed = area == u"title"_s   ? app.title_text
                            : area == u"caption" ? app.caption_text
                                                 : app.hashtag_text;
    const CaptionCounterView &view = *app.caption_counters_view;
    QLabel *figure = hashtag_figure ? view.hashtag_figure(row) : view.length_figure(row);
    QVERIFY(figure);

    type_into(typed, at_limit);
    QCOMPARE(color_of(figure), QColor(TEXT));
    type_into(typed, one_more);
    QCOMPARE(color_of(figure), QColor(ALARM));
    QCOMPARE(shown_lines(view), engine_lines(app));
    // Only the figure that is over turns; the platform's name keeps its colour.
    if (hashtag_figure)
        QCOMPARE(color_of(view.length_figure(row)), QColor(TEXT));
    for (int other = 0; other < static_cast<int>(CAPTION_LIMITS.size()); ++other) {
        if (other != row && area != u"caption"_s)
            QCOMPARE(color_of(view.length_figure(other)), QColor(TEXT));
    }
    // Back under the limit, back to the normal colour.
    QTest::keyClick(typed, Qt::Key_Backspace);
    QCOMPARE(color_of(figure), QColor(TEXT));
}

void CaptionCountersPanelTest::countersStandUnderTheCopyRow()
{
    TestWindow window;
    window.show();
    TavimoApp &app = window.app;
    const CaptionCounterView *view = app.caption_counters_view;
    QCOMPARE(view->parentWidget(), app.caption_box);
    QPushButton *copy_all = nullptr;
    for (QPushButton *button : app.caption_box->findChildren<QPushButton *>()) {
        if (shown_text(button->text()) == u"Copy all"_s)
            copy_all = button;
    }
    QVERIFY(copy_all);
    const int copy_bottom = copy_all->mapTo(app.caption_box, QPoint(0, copy_all->height())).y();
    QVERIFY(view->y() >= copy_bottom);
    // Every line fits in the box at the smallest window size.
    app.resize(app.minimumSize());
    QTRY_COMPARE_WITH_TIMEOUT(app.size(), app.minimumSize(), EVENTS_WAIT_MS);
    QVERIFY(view->geometry().bottom() < app.caption_box->height());
    QVERIFY(view->geometry().right() < app.caption_box->width());
    for (int row = 0; row < static_cast<int>(CAPTION_LIMITS.size()); ++row) {
        const QLabel *figure = view->length_figure(row);
        QVERIFY(figure->width() >= figure->sizeHint().width());
    }
}

TAVIMO_WINDOW_TEST_MAIN(CaptionCountersPanelTest)
#include "caption_counters_panel_test.moc"
