#include "tests/support/test_window.h"

#include <QAbstractButton>
#include <QDebug>
#include <QFrame>

class KeyboardTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dump()
    {
        TestWindow w({.fake_ffmpeg = true});
        w.show();
        w.app.activateWindow();
        QWidget *first = w.app.file_box->findChild<QWidget *>(u"path_entry"_s);
        first->setFocus();
        QWidget *at = first;
        for (int i = 0; i < 90; ++i) {
            QWidget *p = at;
            QString path;
            while (p && p != &w.app) {
                path = p->metaObject()->className() + (u":"_s + p->objectName()) + u"/"_s + path;
                p = p->parentWidget();
            }
            auto *b = qobject_cast<QAbstractButton *>(at);
            qInfo().noquote() << i << path << (b ? b->text() : QString());
            QTest::keyClick(at, Qt::Key_Tab);
            at = QApplication::focusWidget();
            if (at == first)
                break;
        }
    }
};
TAVIMO_WINDOW_TEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
