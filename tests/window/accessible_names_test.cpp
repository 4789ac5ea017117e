#include "tests/support/test_window.h"

#include <QAccessible>
#include <QAccessibleInterface>

namespace {

QString accessible_text(QWidget *widget, QAccessible::Text kind)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(kind) : QString();
}

// "export_9x16 (QPushButton)": enough to find a widget that fails.
QString described(const QWidget *widget)
{
    return QStringLiteral("%1 (%2)").arg(widget->objectName(), widget->metaObject()->className());
}

} // namespace

class AccessibleNamesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Hidden ones too: a job's row or a preview's buttons show later, and must speak then.
    void everyFocusableWidgetHasAName()
    {
        TestWindow window;
        window.show();
        QStringList unnamed;
        int focusable = 0;
        for (QWidget *widget : window.app.findChildren<QWidget *>()) {
            if (!(widget->focusPolicy() & Qt::TabFocus))
                continue;
            ++focusable;
            if (accessible_text(widget, QAccessible::Name).trimmed().isEmpty())
                unnamed << described(widget);
        }
        QVERIFY(focusable > 30);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
    }

    void choicesAndPresetsSayWhatTheyGive_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("16:9") << "export_16x9"
                              << QStringList{u"1920×1080"_s,
                                             u"YouTube: up to 12:00:00, 256 GB"_s,
                                             u"X: up to 2:20, 512 MB, up to 60 frames a second, "
                                             u"at most 1920×1200"_s};
        QTest::newRow("9:16") << "export_9x16"
                              << QStringList{u"1080×1920"_s,
                                             u"YouTube Shorts: up to 3:00, 256 GB"_s,
                                             u"TikTok: up to 10:00, 4 GB, 23 to 60 frames a "
                                             u"second, at most 4096×4096"_s};
        QTest::newRow("all") << "export_all_formats"
                             << QStringList{
                                    u"1920×1080"_s, u"1080×1920"_s, u"1080×1080"_s, u"1080×1350"_s};
        QTest::newRow("crop") << "fill_mode_crop-to-fill"
                              << QStringList{u"covers the whole frame"_s, u"cut off"_s};
        QTest::newRow("bars") << "fill_mode_black-bars"
                              << QStringList{u"whole picture"_s, u"black"_s};
        QTest::newRow("start") << "trim_start"
                               << QStringList{u"Start of the export: "_s + expected::TIME_FORMS};
        QTest::newRow("end") << "trim_end"
                             << QStringList{u"End of the export: "_s + expected::TIME_FORMS};
    }

    // The rate is the clip's own: the presets set a size and the platforms' limits; the
    // time entries say what can be typed.
    void choicesAndPresetsSayWhatTheyGive()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, said);
        TestWindow window;
        auto *widget = find_one<QWidget>(&window.app, name);
        QVERIFY(widget);
        const QString description = accessible_text(widget, QAccessible::Description);
        QCOMPARE(widget->toolTip(), description);
        for (const QString &part : said)
            QVERIFY2(description.contains(part), qPrintable(description));
    }
};

TAVIMO_WINDOW_TEST_MAIN(AccessibleNamesTest)
#include "accessible_names_test.moc"
