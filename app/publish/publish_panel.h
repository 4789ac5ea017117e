#pragma once

#include <QFrame>

class WindowServices;

// "Publiceren via je eigen account" ("publish_heading"): a button a platform ("publish_{n}",
// from 1, in the order of PLATFORMS) that opens its upload page, and the opening of the
// program's website.
class PublishPanel : public QFrame
{
    Q_OBJECT
public:
    PublishPanel(QWidget *parent, WindowServices &services);

    void open_publish_page(const QString &platform, const QString &url);
    void open_website();

private:
    WindowServices &m_services;
};
