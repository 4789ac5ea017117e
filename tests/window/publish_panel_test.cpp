#include "captions/publish_targets.h"
#include "tests/support/test_window.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

template <typename T>
T *widget_with_text(QWidget *root, const QString &text)
{
    const QList<T *> widgets = root->findChildren<T *>();
    const auto found =
        std::find_if(widgets.begin(), widgets.end(), [&](T *w) { return w->text() == text; });
    return found == widgets.end() ? nullptr : *found;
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
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("url");
        QTest::newRow("YouTube") << u"Publiceren op YouTube"_s << u"https://studio.youtube.com/"_s;
        QTest::newRow("TikTok") << u"Publiceren op TikTok"_s << u"https://www.tiktok.com/upload"_s;
        QTest::newRow("Instagram")
            << u"Publiceren op Instagram"_s << u"https://www.instagram.com/"_s;
        QTest::newRow("Facebook") << u"Publiceren op Facebook"_s << u"https://www.facebook.com/"_s;
        QTest::newRow("X") << u"Publiceren op X"_s << u"https://x.com/compose/post"_s;
    }

    void publishButtonOpensItsOwnPage()
    {
        QFETCH(QString, label);
        QFETCH(QString, url);
        QPushButton *button = widget_with_text<QPushButton>(app->right, label);
        QVERIFY(button);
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
        const QPushButton *check = widget_with_text<QPushButton>(right, u"Check ffmpeg"_s);
        QVERIFY(check);
        const QLabel *heading =
            widget_with_text<QLabel>(right, u"Publiceren via je eigen account"_s);
        QVERIFY(heading);
        QVERIFY(heading->y() > check->y());
        QCOMPARE(heading->x(), 12);

        int y = heading->y();
        const int wider_by = 3 * QFontMetrics(check->font()).averageCharWidth();
        for (const PublishTarget &target : PLATFORMS) {
            const QPushButton *button = widget_with_text<QPushButton>(right, target.label);
            QVERIFY2(button && button->y() > y, qPrintable(target.label));
            QCOMPARE(button->width(), check->width() + wider_by);
            // Centred like "Check ffmpeg", give or take the rounding of an odd difference.
            QVERIFY(qAbs(button->geometry().center().x() - check->geometry().center().x()) <= 1);
            y = button->y();
        }
        QVERIFY(app->tools->y() > y);
    }

    void websiteButtonShowsTheHostAndOpensIt()
    {
        QCOMPARE(OFFICIAL_WEBSITE, u"https://www.orlenta.com"_s);
        QPushButton *button = widget_with_text<QPushButton>(app->tools, u"WWW.ORLENTA.COM"_s);
        QVERIFY(button);

        button->click();

        QCOMPARE(desktop->journal,
                 QStringList({u"open_url: https://www.orlenta.com"_s,
                              u"status: Orlenta-website geopend."_s}));
    }
};

TAVIMO_WINDOW_TEST_MAIN(PublishingTest)
#include "publish_panel_test.moc"
