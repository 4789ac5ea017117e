#pragma once

#include "app/blocks/bound_value.h"

#include <QFrame>

#include <optional>

class QLabel;
class QPushButton;
class Scrubber;

// "Start" and "End" of the export (empty: the clip's beginning, its end), bound to their
// values, and the scrubber over the clip's length that chooses the preview's moment
// ("preview_scrubber"), with the moment as text beside it and "Set Start" / "Set End"
// ("set_start", "set_end"; I and O on the scrubber), which put the moment into Start and End
// so that the frame shown is the export's first or last. Typing a Start that can be read moves
// the moment there, so the preview shows the frame the export begins with; typing an End, to
// the last frame the export keeps.
class TrimBox : public QFrame
{
    Q_OBJECT
public:
    TrimBox(QWidget *parent, TextValue &start, TextValue &end);

    // The clip's length and frame rate (0: not known); nothing while the length is not known
    // (the scrubber then stays at 0 and Set Start and Set End take no click).
    void set_clip(std::optional<double> seconds, double frame_rate);
    double moment() const;

Q_SIGNALS:
    void moment_changed(double seconds);

private:
    void add_set_buttons();
    void show_moment();
    void follow_start(const QString &text);
    void follow_end(const QString &text);
    void set_start_here();
    void set_end_here();

    TextValue &m_start;
    TextValue &m_end;
    Scrubber *m_scrubber = nullptr;
    QLabel *m_moment = nullptr;
    QPushButton *m_set_start = nullptr;
    QPushButton *m_set_end = nullptr;
    std::optional<double> m_clip_seconds;
};
