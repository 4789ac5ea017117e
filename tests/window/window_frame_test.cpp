#include "app/blocks/program_icon.h"
#include "app/blocks/status_label.h"
#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"
#include "tests/support/test_window.h"

#include <QAbstractSpinBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

QRect in_window(const TavimoApp &app, const QWidget *widget)
{
    return QRect(widget->mapTo(&app, QPoint(0, 0)), widget->size());
}

QScrollArea *enclosing_scroll_area(QWidget *widget)
{
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(parent))
            return area;
    return nullptr;
}

} // namespace

class WindowFrameTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Its first size is the screen's: see the first window's tests.
    void startsWithItsTitleAndDefaults()
    {
        TestWindow window;
        TavimoApp &app = window.app;
        QCOMPARE(app.windowTitle(), "Tavimo v1.0.2");
        QCOMPARE(app.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QCOMPARE(background_of(&app), QColor(BG));

        const QString output = QDir::toNativeSeparators(window.world.home() + "/Videos/Tavimo");
        QCOMPARE(app.output_folder.get(), output);
        QVERIFY(!QFileInfo::exists(output));
        for (const TextValue *empty :
             {&app.video_path, &app.thumbnail_path, &app.image_selection, &app.audio_path})
            QCOMPARE(empty->get(), QString());
        QVERIFY(app.selected_images.isEmpty());
        QCOMPARE(app.language.get(), "EN");
        QCOMPARE(app.photo_count.get(), 0);
        QCOMPARE(app.duration_mode.get(), "per_image");
        QCOMPARE(app.seconds_per_image.get(), 4.0);
        QCOMPARE(app.desired_total.get(), 28.0);
        QCOMPARE(app.calculated_duration.get(), "Select pictures");
    }

    void textAreasHaveTheirLineCountsAndWrapWords_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("lines");
        QTest::newRow("title") << "title_text" << 1;
        QTest::newRow("caption") << "caption_text" << 5;
        QTest::newRow("hashtags") << "hashtag_text" << 1;
    }

    void textAreasHaveTheirLineCountsAndWrapWords()
    {
        QFETCH(QString, area);
        QFETCH(int, lines);
        TestWindow window;
        window.show();
        TavimoApp &app = window.app;
        const QMap<QString, QPlainTextEdit *> areas{{"title_text", app.title_text},
                                                    {"caption_text", app.caption_text},
                                                    {"hashtag_text", app.hashtag_text}};
        QPlainTextEdit *edit = areas.value(area);
        QVERIFY(edit);
        QCOMPARE(edit->wordWrapMode(), QTextOption::WordWrap);
        QCOMPARE(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        const int line = QFontMetrics(edit->font()).lineSpacing();
        QVERIFY2(
            edit->height() >= lines * line && edit->height() < (lines + 1) * line,
            qPrintable(
                QString("height %1 for %2 lines of %3").arg(edit->height()).arg(lines).arg(line)));
        edit->setPlainText(QStringList(lines, "short").join('\n'));
        QCoreApplication::processEvents();
        QCOMPARE(edit->verticalScrollBar()->maximum(), 0);
    }

    void iconComesOnlyFromAReadableImageFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("a real picture") << "picture" << true;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("a folder of that name") << "folder" << false;
        QTest::newRow("a file that is not a picture") << "text" << false;
    }

    void iconComesOnlyFromAReadableImageFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, loaded);
        QTemporaryDir folder;
        const QString path = folder.filePath("tavimo_icon.png");
        if (kind == "picture") {
            QImage image(16, 16, QImage::Format_RGB32);
            image.fill(Qt::yellow);
            QVERIFY(image.save(path));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "text") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture at all");
        }
        QCOMPARE(!icon_from_folder(folder.path()).isNull(), loaded);
    }

    void theShippedIconIsTheWindowsIcon()
    {
        const QIcon shipped =
            icon_or_installed(icon_from_folder(QCoreApplication::applicationDirPath()));
        TestWindow window;
        TavimoApp &app = window.app;
        QCOMPARE(app.app_icon.isNull(), shipped.isNull());
        if (!shipped.isNull())
            QCOMPARE(app.windowIcon().cacheKey(), app.app_icon.cacheKey());
    }

    void widerAndTallerWindowsGiveTheSpaceToTheLeftPanelsListsAndCaption()
    {
        TestWindow window;
        window.show();
        TavimoApp *app = &window.app;
        // From a size that holds the panels without scrolling, so a scroll bar that goes
        // away takes no part in what grows.
        app->resize(1220, 1300);
        QTRY_COMPARE_WITH_TIMEOUT(app->size(), QSize(1220, 1300), EVENTS_WAIT_MS);
        QCOMPARE(find_one<QScrollArea>(app, "main_scroll")->verticalScrollBar()->maximum(), 0);
        const QRect left = in_window(*app, app->left);
        const QRect right = in_window(*app, app->right);
        const QRect caption = in_window(*app, app->caption_box);
        const QRect pictures = in_window(*app, app->image_box);
        const QRect file = in_window(*app, app->file_box);
        const int caption_lines = app->caption_text->height();
        const int list = find_one<QWidget>(app, "picture_list")->height();
        app->resize(1220 + 300, 1300 + 200);
        QTRY_COMPARE_WITH_TIMEOUT(app->size(), QSize(1520, 1500), EVENTS_WAIT_MS);

        QCOMPARE(in_window(*app, app->left).width(), left.width() + 300);
        QCOMPARE(in_window(*app, app->file_box).width(), file.width() + 300);
        QCOMPARE(in_window(*app, app->right).width(), right.width());
        QCOMPARE(in_window(*app, app->right).right(), right.right() + 300);
        QCOMPARE(in_window(*app, app->right).height(), right.height() + 200);
        // The picture list and the caption box share the height; the title stays one line.
        const int caption_grown = in_window(*app, app->caption_box).height() - caption.height();
        const int pictures_grown = in_window(*app, app->image_box).height() - pictures.height();
        QCOMPARE(caption_grown + pictures_grown, 200);
        QCOMPARE(find_one<QWidget>(app, "picture_list")->height(), list + pictures_grown);
        // Qt shares a layout's height by stretch in whole sizes, not in what they gain, so
        // each only has to gain.
        QVERIFY2(pictures_grown > 0 && app->caption_text->height() > caption_lines,
                 qPrintable(QStringLiteral("list %1, caption %2 to %3")
                                .arg(pictures_grown)
                                .arg(caption_lines)
                                .arg(app->caption_text->height())));
        QCOMPARE(in_window(*app, app->file_box).height(), file.height());
        QCOMPARE(in_window(*app, app->status_frame).bottom(), app->height() - 1 - 4);
        QCOMPARE(right.left() - left.right() - 1, 20);
    }

    void smallWindowsKeepTheStatusLineAndScrollToEveryControl_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("status_lines");
        QTest::newRow("a laptop screen with a panel") << QSize(1280, 680) << 1;
        QTest::newRow("the smallest window") << QSize(1000, 680) << 1;
        // A report of the files made takes lines from the panels above it.
        QTest::newRow("a long report") << QSize(1280, 680) << 9;
    }

    void smallWindowsKeepTheStatusLineAndScrollToEveryControl()
    {
        QFETCH(QSize, size);
        QFETCH(int, status_lines);
        TestWindow window;
        window.show();
        TavimoApp *app = &window.app;
        app->status.set(QStringList(status_lines, "a line of the report").join('\n'));
        app->resize(size);
        QTRY_COMPARE(app->size(), size);
        QCOMPARE(in_window(*app, app->status_frame).bottom(), app->height() - 1 - 4);
        QVERIFY(app->status_label->isVisible());
        QList<QWidget *> controls;
        for (QPushButton *button : app->findChildren<QPushButton *>())
            controls << button;
        for (QPlainTextEdit *area : app->findChildren<QPlainTextEdit *>())
            controls << area;
        // A spin box counts as the control, not the entry inside it that it sizes itself.
        for (QLineEdit *entry : app->findChildren<QLineEdit *>()) {
            if (!qobject_cast<QAbstractSpinBox *>(entry->parentWidget()))
                controls << entry;
        }
        for (QAbstractSpinBox *spin_box : app->findChildren<QAbstractSpinBox *>())
            controls << spin_box;
        for (QAbstractButton *choice : app->findChildren<QRadioButton *>())
            controls << choice;
        for (const char *name : {"preview_scrubber", "preview_video", "preview_thumbnail"})
            controls << find_one<QWidget>(app, QString::fromLatin1(name));
        QVERIFY(controls.size() > 10);
        // The panels are taller than these windows hold, so reaching a control needs the scroll.
        QScrollArea *scroll = find_one<QScrollArea>(app, "main_scroll");
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        // Each control can be brought into view whole, at no less than the size it needs.
        for (QWidget *control : controls) {
            // The job list stands under the panels, beside the status line, always in view.
            if (job_list_of(*app)->isAncestorOf(control))
                continue;
            QVERIFY(enclosing_scroll_area(control) == scroll);
            // The whole control, not only its text cursor, as ensureWidgetVisible would.
            const QPoint at = control->mapTo(scroll->widget(), QPoint(0, 0));
            const QSize half = control->size() / 2;
            scroll->ensureVisible(
                at.x() + half.width(), at.y() + half.height(), half.width(), half.height());
            QVERIFY2(control->visibleRegion() == QRegion(control->rect()),
                     qPrintable(control->objectName()));
            // A fixed height is the height it needs.
            const int needed = control->minimumHeight() > 0 ? control->minimumHeight()
                                                            : control->minimumSizeHint().height();
            QVERIFY2(control->height() >= needed, qPrintable(control->objectName()));
        }
    }

    void statusLinesAreCentredOnEachOtherAndGrowTheLine()
    {
        TestWindow window;
        window.show();
        TavimoApp *app = &window.app;
        const int one_line = app->status_label->height();
        app->status.set("first line\nsecond, much longer line\nthird");
        QCOMPARE(app->status_label->text(), "first line\nsecond, much longer line\nthird");
        QTRY_COMPARE_WITH_TIMEOUT(app->status_label->height(), 3 * one_line, EVENTS_WAIT_MS);
        QCOMPARE(in_window(*app, app->status_frame).bottom(), app->height() - 1 - 4);
    }

    void centredLineOffsets_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<int>>("offsets");
        QTest::newRow("one line") << QList<int>{50} << QList<int>{0};
        QTest::newRow("short lines centred on the widest")
            << QList<int>{20, 100, 61} << QList<int>{40, 0, 19};
        QTest::newRow("empty line") << QList<int>{0, 30} << QList<int>{15, 0};
    }

    void centredLineOffsets()
    {
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, offsets);
        QCOMPARE(centred_line_offsets(widths), offsets);
    }

    void aStatusWiderThanTheWindowIsCutNotWrappedNorWidening()
    {
        TestWindow window;
        window.show();
        TavimoApp *app = &window.app;
        const QSize size = app->size();
        const QSize minimum = app->minimumSize();
        app->status.set(QString(400, 'W'));
        // The layout requests the text posts, and any resize they make, are done here and
        // now: a pause of a few milliseconds may pass on a loaded machine before they are.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(app->size(), size);
        QCOMPARE(app->minimumSize(), minimum);
        QVERIFY(app->status_label->width() <= app->width());
        QCOMPARE(app->status_label->height(), app->status_label->sizeHint().height());
        QCOMPARE(app->status_label->sizeHint().height(),
                 QFontMetrics(app->status_label->font()).height());
    }

    void labelsTakeTheirParentsBackground_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("color");
        QTest::newRow("section frame") << "file_box" << PANEL;
        QTest::newRow("right panel") << "right" << PANEL;
        QTest::newRow("tools group") << "tools" << PANEL;
        QTest::newRow("header") << "header" << BG;
    }

    void labelsTakeTheirParentsBackground()
    {
        QFETCH(QString, parent);
        QFETCH(QString, color);
        TestWindow window;
        TavimoApp &app = window.app;
        const QMap<QString, QWidget *> parents{{"file_box", app.file_box},
                                               {"right", app.right},
                                               {"tools", app.tools},
                                               {"header", app.header}};
        QLabel *label = heading_label(parents.value(parent), "Heading", 11);
        QVERIFY(label->autoFillBackground());
        QCOMPARE(background_of(label), QColor(color));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(TEXT));
        QCOMPARE(label->font().pointSize(), 11);
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().family(), "Segoe UI");
    }

    void noButtonCutsOffItsLabel()
    {
        TestWindow window;
        TavimoApp &app = window.app;
        const QList<QPushButton *> buttons = app.findChildren<QPushButton *>();
        QVERIFY(buttons.size() > 10);
        for (const QPushButton *button : buttons) {
            const int needed =
                QFontMetrics(button->font()).horizontalAdvance(shown_text(button->text()));
            QVERIFY2(button->width() > needed, qPrintable(button->text()));
        }
    }

    void theHeaderShowsTitleAndSubtitle()
    {
        TestWindow window;
        TavimoApp &app = window.app;
        const QList<QLabel *> labels = app.header->findChildren<QLabel *>();
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels[0]->text(), APP_TITLE);
        QCOMPARE(labels[0]->font().pointSize(), 18);
        QCOMPARE(labels[1]->text(), "Create videos, slideshows and social media content");
        QCOMPARE(labels[1]->palette().color(QPalette::WindowText), QColor(MUTED));
    }
};

TAVIMO_WINDOW_TEST_MAIN(WindowFrameTest)
#include "window_frame_test.moc"
