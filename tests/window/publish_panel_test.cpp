#include "captions/publish_targets.h"
#include "tests/support/test_window.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

// Where `widget` is in the right panel, whichever frame inside it holds it.
QRect in_right(const TavimoApp &app, const QWidget *widget)
{
    return QRect(widget->mapTo(app.right, QPoint(0, 0)), widget->size());
}

} // namespace

class PublishingTest : public QObject
{
    Q_OBJECT

    // No FFmpeg on the search path and nothing chosen: the buttons need neither.
    std::unique_ptr<TestWindow> window;
    TavimoApp *app = nullptr;
    ScriptedDesktop *desktop = nullptr;

private Q_SLOTS:
    void init()
    {
        window = std::make_unique<TestWindow>();
        app = &window->app;
        desktop = window->desktop;
    }

    void cleanup() { window.reset(); }

    void publishButtonOpensItsOwnPage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("url");
        QTest::newRow("YouTube") << u"publish_1"_s << u"Publiceren op YouTube"_s
                                 << u"https://studio.youtube.com/"_s;
        QTest::newRow("TikTok") << u"publish_2"_s << u"Publiceren op TikTok"_s
                                << u"https://www.tiktok.com/upload"_s;
        QTest::newRow("Instagram")
            << u"publish_3"_s << u"Publiceren op Instagram"_s << u"https://www.instagram.com/"_s;
        QTest::newRow("Facebook") << u"publish_4"_s << u"Publiceren op Facebook"_s
                                  << u"https://www.facebook.com/"_s;
        QTest::newRow("X") << u"publish_5"_s << u"Publiceren op X"_s
                           << u"https://x.com/compose/post"_s;
    }

    void publishButtonOpensItsOwnPage()
    {
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(QString, url);
        QPushButton *button = find_one<QPushButton>(app->right, name);
        QVERIFY(button);
        QCOMPARE(shown_text(button->text()), label);
        // The browser's answer changes nothing.
        desktop->open_url_result = false;

        button->click();
        button->click();

        const QStringList press = {
            u"open_url: "_s + url,
            u"status: "_s + label +
                u": uploadpagina geopend. Kies je bestand en publiceer via je eigen account."_s,
        };
        QCOMPARE(desktop->journal, press + press);
    }

    void publishButtonsStandInTableOrderUnderTheHeading()
    {
        app->show();
        QVERIFY(QTest::qWaitForWindowExposed(app, EVENTS_WAIT_MS));
        QWidget *right = app->right;
        const QPushButton *check = find_one<QPushButton>(right, u"check_ffmpeg"_s);
        QVERIFY(check);
        QCOMPARE(shown_text(check->text()), u"Check ffmpeg"_s);
        const QLabel *heading = find_one<QLabel>(right, u"publish_heading"_s);
        QVERIFY(heading);
        QCOMPARE(heading->text(), u"Publiceren via je eigen account"_s);
        QVERIFY(in_right(*app, heading).y() > in_right(*app, check).y());
        QCOMPARE(in_right(*app, heading).x(), 12);

        int y = in_right(*app, heading).y();
        const int wider_by = 3 * QFontMetrics(check->font()).averageCharWidth();
        int number = 0;
        for (const PublishTarget &target : PLATFORMS) {
            const QPushButton *button = find_one<QPushButton>(right, u"publish_%1"_s.arg(++number));
            QVERIFY(button);
            QCOMPARE(shown_text(button->text()), target.label);
            const QRect place = in_right(*app, button);
            QVERIFY2(place.y() > y, qPrintable(target.label));
            QCOMPARE(button->width(), check->width() + wider_by);
            // Centred like "Check ffmpeg", give or take the rounding of an odd difference.
            QVERIFY(qAbs(place.center().x() - in_right(*app, check).center().x()) <= 1);
            y = place.y();
        }
        QVERIFY(in_right(*app, app->tools).y() > y);
    }

    void websiteButtonShowsTheHostAndOpensIt()
    {
        QCOMPARE(OFFICIAL_WEBSITE, u"https://www.orlenta.com"_s);
        QPushButton *button = find_one<QPushButton>(app->tools, u"open_website"_s);
        QVERIFY(button);
        QCOMPARE(shown_text(button->text()), u"WWW.ORLENTA.COM"_s);

        button->click();

        QCOMPARE(desktop->journal,
                 QStringList({u"open_url: https://www.orlenta.com"_s,
                              u"status: Orlenta-website geopend."_s}));
    }
};

TAVIMO_WINDOW_TEST_MAIN(PublishingTest)
#include "publish_panel_test.moc"
