#pragma once

#include "app/blocks/bound_value.h"
#include "app/blocks/typed_value.h"
#include "media/plans/slideshow_look.h"

#include <QFrame>

#include <variant>

// The bound values of the slideshow's transition and motion, shared with the rest of the window.
struct LookValues
{
    // The transition's key (transition_key): "none" or "crossfade", the view of `kind`.
    TextValue &transition;
    const TypedValue<Transition> &kind;
    RealValue &transition_seconds;
    // The motion's key (motion_key): "none", "zoom" or "pan", the view of `movement`.
    TextValue &motion;
    const TypedValue<Motion> &movement;
    // The name of the export preset whose frame the slideshow takes ("16x9", "9x16" …).
    TextValue &format;
};

// The look `values` set, or why it cannot be used: a crossfade's length that is no number.
// A format no preset has is the 16:9 frame.
std::variant<SlideshowLook, QString> slideshow_look_of(const LookValues &values);

// "Transition and motion", under the slideshow's timing: a cut or a crossfade with its
// length, still pictures, a slow zoom or a slow pan, and below them the slideshow's format.
// The choices are radio buttons named "transition_none", "transition_crossfade",
// "motion_none", "motion_zoom", "motion_pan" and "slideshow_format_{preset}", the length's
// spin box "transition_seconds".
class LookBox : public QFrame
{
    Q_OBJECT
public:
    LookBox(QWidget *parent, const LookValues &values);

private:
    LookValues m_values;
};
