#pragma once

#include "media/reading/drop_targets.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>

class QDropEvent;
class QWidget;

// Takes drags of files (URL lists) for the widgets it watches, before their own drop
// handling would paste the files' addresses as text; other drags, plain text into an entry
// say, go on to the widget as before.
class FileDropFilter : public QObject
{
public:
    using Handler = std::function<void(const QStringList &paths, DropPlace place)>;

    // `handler` receives each drop's paths.
    FileDropFilter(QObject *parent, Handler handler);

    // Drops onto `widget` and every widget inside it go to `place`, until a later call
    // names a widget inside it for a place of its own.
    void watch(QWidget *widget, DropPlace place);

    // Drops onto `widget` and every widget inside it are left to them.
    void leave(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool take(QDropEvent *event, DropPlace place);

    Handler m_handler;
    QHash<QObject *, DropPlace> m_places;
};
