#include "captions/caption_sets.h"
#include "tests/support/test_window.h"

#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The one widget of type T under `root` that shows `text`, or nothing.
template <typename T>
T *widget_with_text(QWidget *root, const QString &text)
{
    T *found = nullptr;
    for (T *widget : root->findChildren<T *>()) {
        if (shown_text(widget->text()) == text) {
            if (found)
                return nullptr;
            found = widget;
        }
    }
    return found;
}

QRect rect_in(const QWidget *widget, const QWidget *ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

} // namespace

class CaptionLibraryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestWindow> window;
    TavimoApp *app = nullptr;
    ScriptedDesktop *desktop = nullptr;

    QStringList area_texts() const
    {
        return {app->title_text->toPlainText(),
                app->caption_text->toPlainText(),
                app->hashtag_text->toPlainText()};
    }

    static QStringList set_texts(const QString &code)
    {
        const CaptionSet *set = find_caption_set(code);
        return {set->title, set->caption, set->hashtags};
    }

    void press_language(const QString &code)
    {
        QRadioButton *radio = widget_with_text<QRadioButton>(app->caption_box, code);
        QVERIFY2(radio, qPrintable(code));
        radio->click();
    }

private Q_SLOTS:
    void init()
    {
        window = std::make_unique<TestWindow>();
        app = &window->app;
        desktop = window->desktop;
    }

    void cleanup() { window.reset(); }

    void startUpShowsTheEnglishSetBeforeTheWindowIsShown()
    {
        QVERIFY(!app->isVisible());
        QCOMPARE(area_texts(), set_texts(u"EN"_s));
        QCOMPARE(app->status.get(), u"Caption loaded: EN"_s);
        QVERIFY(widget_with_text<QRadioButton>(app->caption_box, u"EN"_s)->isChecked());
    }

    void captionBoxStacksLanguagesAndLabelledAreas()
    {
        app->show();
        QVERIFY(QTest::qWaitForWindowExposed(app, EVENTS_WAIT_MS));
        QWidget *box = app->caption_box;

        int x = rect_in(widget_with_text<QLabel>(box, u"Caption taal"_s), box).right();
        for (const CaptionSet &set : CAPTIONS) {
            const QRect radio = rect_in(widget_with_text<QRadioButton>(box, set.code), box);
            QVERIFY2(radio.left() > x, qPrintable(set.code));
            x = radio.right();
        }

        const QList<std::pair<QString, QPlainTextEdit *>> areas = {
            {u"Title"_s, app->title_text},
            {u"Description / caption"_s, app->caption_text},
            {u"Hashtags"_s, app->hashtag_text},
        };
        for (const auto &[label_text, area] : areas) {
            const QRect label = rect_in(widget_with_text<QLabel>(box, label_text), box);
            QCOMPARE(area->parentWidget(), box);
            QCOMPARE(rect_in(area, box).top(), label.bottom() + 1 + 1);
            QCOMPARE(area->width(), box->width());
        }
    }

    void copyButtonsStandSideBySideUnderTheHashtags()
    {
        app->show();
        QVERIFY(QTest::qWaitForWindowExposed(app, EVENTS_WAIT_MS));
        QWidget *box = app->caption_box;
        int left = -1;
        QList<int> widths;
        for (const QString &text : {u"Copy title"_s, u"Copy caption"_s, u"Copy all"_s}) {
            const QRect button = rect_in(widget_with_text<QPushButton>(box, text), box);
            QVERIFY2(button.left() > left, qPrintable(text));
            QVERIFY(button.top() > rect_in(app->hashtag_text, box).bottom());
            left = button.right();
            widths << button.width();
        }
        // 14, 16 and 14 characters wide.
        const int two_chars =
            2 * QFontMetrics(widget_with_text<QPushButton>(box, u"Copy all"_s)->font())
                    .averageCharWidth();
        QCOMPARE(widths, QList<int>({widths[0], widths[0] + two_chars, widths[0]}));
    }

    // The caption takes the most of the box's extra height, the hashtags some, the title none;
    // the rows above the areas stay where they were.
    void tallerWindowGrowsTheCaptionAndHashtagsButNotTheTitle()
    {
        app->show();
        QVERIFY(QTest::qWaitForWindowExposed(app, EVENTS_WAIT_MS));
        // Tall enough to hold the panels without scrolling, so the extra height is the box's.
        app->resize(app->width(), 1400);
        QTRY_COMPARE_WITH_TIMEOUT(app->height(), 1400, EVENTS_WAIT_MS);
        const QRect title = app->title_text->geometry();
        const int caption = app->caption_text->height();
        const int hashtags = app->hashtag_text->height();
        const int box_height = app->caption_box->height();

        app->resize(app->width(), app->height() + 200);

        QTRY_VERIFY_WITH_TIMEOUT(app->caption_box->height() > box_height + 50, EVENTS_WAIT_MS);
        const int grown = app->caption_box->height() - box_height;
        QCOMPARE(app->title_text->geometry(), title);
        QCOMPARE(app->caption_text->height() - caption + app->hashtag_text->height() - hashtags,
                 grown);
        QVERIFY(app->caption_text->height() - caption > app->hashtag_text->height() - hashtags);
        QVERIFY(app->hashtag_text->height() > hashtags);
    }

    void copyButtonPutsTrimmedJoinedTextOnClipboard_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hashtags");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("status");

        const QString title_copied = u"Title copied."_s;
        const QString caption_copied = u"Caption copied."_s;
        const QString all_copied = u"Title, caption and hashtags copied."_s;
        QTest::newRow("title without surrounding spaces and empty lines")
            << u"Copy title"_s << u"  \n\n\tOrlenta demo \n \n"_s << u"Caption."_s << u"#tag"_s
            << u"Orlenta demo"_s << title_copied;
        QTest::newRow("title without Unicode spaces, inner no-break space kept")
            << u"Copy title"_s << u"\u00a0\u2003\u3000Orlenta\u00a0demo\u2028\u202f"_s
            << u"Caption."_s << u"#tag"_s << u"Orlenta\u00a0demo"_s << title_copied;
        QTest::newRow("empty title replaces the clipboard")
            << u"Copy title"_s << QString() << u"Caption."_s << u"#tag"_s << QString()
            << title_copied;
        QTest::newRow("caption keeps inner line breaks")
            << u"Copy caption"_s << u"Not copied"_s << u"\n Eerste regel.\n\nTweede regel. \n"_s
            << u" #Orlenta #één \n"_s << u"Eerste regel.\n\nTweede regel.\n\n#Orlenta #één"_s
            << caption_copied;
        QTest::newRow("caption and hashtags empty")
            << u"Copy caption"_s << u"Not copied"_s << u" \n"_s << QString() << u"\n\n"_s
            << caption_copied;
        QTest::newRow("all with an empty title")
            << u"Copy all"_s << u"   "_s << u"Café à la carte."_s << u"#Größe"_s
            << u"\n\nCafé à la carte.\n\n#Größe"_s << all_copied;
        QTest::newRow("all with accents and inner tabs")
            << u"Copy all"_s << u"Título\tção"_s << u"Ça va ?\nJa, schön."_s
            << u"#España #coração"_s << u"Título\tção\n\nÇa va ?\nJa, schön.\n\n#España #coração"_s
            << all_copied;
        QTest::newRow("all empty")
            << u"Copy all"_s << QString() << QString() << QString() << u"\n\n\n\n"_s << all_copied;
    }

    void copyButtonPutsTrimmedJoinedTextOnClipboard()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QString, caption);
        QFETCH(QString, hashtags);
        QFETCH(QString, clipboard);
        QFETCH(QString, status);
        app->title_text->setPlainText(title);
        app->caption_text->setPlainText(caption);
        app->hashtag_text->setPlainText(hashtags);
        QApplication::clipboard()->setText(u"earlier content"_s);

        QPushButton *copy = widget_with_text<QPushButton>(app->caption_box, button);
        QVERIFY(copy);
        copy->click();

        QCOMPARE(QApplication::clipboard()->text(), clipboard);
        QCOMPARE(desktop->entries(u"status: "_s), QStringList{status});
    }

    void loadedSetReachesClipboardUnchanged_data()
    {
        QTest::addColumn<QString>("code");
        for (const CaptionSet &set : CAPTIONS)
            QTest::newRow(qPrintable(set.code)) << set.code;
    }

    void loadedSetReachesClipboardUnchanged()
    {
        QFETCH(QString, code);
        press_language(code);
        widget_with_text<QPushButton>(app->caption_box, u"Copy all"_s)->click();
        QCOMPARE(QApplication::clipboard()->text(), set_texts(code).join(u"\n\n"_s));
    }

    void editsAreKeptPerLanguage_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QStringList>("presses"); // the language buttons pressed after the edit
        QTest::newRow("to Dutch and back") << u"EN"_s << texts({"NL", "EN"});
        QTest::newRow("through two others") << u"DE"_s << texts({"FR", "ES", "DE"});
        QTest::newRow("the selected one pressed again") << u"PT"_s << texts({"PT"});
    }

    // Neither another language's library text nor the same button again replaces an edit;
    // "Copy all" copies the edit that is shown, and the other languages keep their own texts.
    void editsAreKeptPerLanguage()
    {
        QFETCH(QString, edited);
        QFETCH(QStringList, presses);
        press_language(edited);
        app->title_text->setPlainText(u"My own title"_s);
        app->caption_text->setPlainText(u"My own\u00a0caption\nin two lines"_s);
        const QStringList mine = area_texts();
        for (const QString &code : presses) {
            press_language(code);
            if (code != edited)
                QCOMPARE(area_texts(), set_texts(code));
        }
        QCOMPARE(area_texts(), mine);
        widget_with_text<QPushButton>(app->caption_box, u"Copy all"_s)->click();
        QCOMPARE(QApplication::clipboard()->text(),
                 u"My own title\n\nMy own\u00a0caption\nin two lines\n\n"_s + set_texts(edited)[2]);
    }

    void resetBringsTheLibraryTextBack()
    {
        press_language(u"NL"_s);
        app->hashtag_text->setPlainText(u"#mine"_s);
        press_language(u"EN"_s);
        app->title_text->setPlainText(u"English edit"_s);
        press_language(u"NL"_s);
        QCOMPARE(app->hashtag_text->toPlainText(), u"#mine"_s);
        desktop->journal.clear();
        widget_with_text<QPushButton>(app->caption_box, u"Reset to library text"_s)->click();
        QCOMPARE(area_texts(), set_texts(u"NL"_s));
        QCOMPARE(desktop->entries(u"status: "_s), QStringList{u"Library text loaded: NL"_s});
        // Gone for good: switching away and back shows the library's text; English keeps its
        // own edit.
        press_language(u"EN"_s);
        QCOMPARE(app->title_text->toPlainText(), u"English edit"_s);
        press_language(u"NL"_s);
        QCOMPARE(area_texts(), set_texts(u"NL"_s));
    }

    void portugueseAfterSpanishChangesOnlyTheCaption()
    {
        press_language(u"ES"_s);
        const QStringList spanish = area_texts();
        press_language(u"PT"_s);
        const QStringList portuguese = area_texts();
        QCOMPARE(portuguese[0], spanish[0]);
        QCOMPARE(portuguese[2], spanish[2]);
        QCOMPARE(portuguese[1], find_caption_set(u"PT"_s)->caption);
        QVERIFY(portuguese[1] != spanish[1]);
        QCOMPARE(app->status.get(), u"Caption loaded: PT"_s);
    }

    void languageOutsideTheLibraryLeavesEverythingAlone()
    {
        app->title_text->setPlainText(u"kept"_s);
        app->language.set(u"XX"_s);
        app->apply_language();
        QCOMPARE(app->title_text->toPlainText(), u"kept"_s);
        QCOMPARE(app->status.get(), u"Caption loaded: EN"_s);
    }
};

TAVIMO_WINDOW_TEST_MAIN(CaptionLibraryTest)
#include "caption_panel_test.moc"
