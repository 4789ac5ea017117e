#pragma once

#include "app/branding/logo_values.h"

#include <QFrame>

class WindowServices;

// "Logo on every video" under the export's subtitles: the picture put on every export, the
// slideshow and both previews ("logo_box": its path row's entry "path_entry", "Choose logo"
// and "Clear logo" ("clear_logo")), its corner ("logo_corner_top-left" …, laid out as the
// corners are), its size in percent of the frame's shorter side ("logo_size") and its opacity
// ("logo_opacity").
class LogoBox : public QFrame
{
    Q_OBJECT
public:
    LogoBox(QWidget *parent, const LogoValues &values, WindowServices &services);

    void choose_logo();

private:
    QWidget *path_row();
    QWidget *corner_choice();
    QWidget *percent_row();

    LogoValues m_values;
    WindowServices &m_services;
};
