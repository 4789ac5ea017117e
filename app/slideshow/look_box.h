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
    // The motion's key (motion_key): "none" or "zoom", the view of `movement`.
    TextValue &motion;
    const TypedValue<Motion> &movement;
};

// The look `values` set, or why it cannot be used: a crossfade's length that is no number.
std::variant<SlideshowLook, QString> slideshow_look_of(const LookValues &values);

// "Transition and motion", under the slideshow's timing: a cut or a crossfade with its
// length, still pictures or a slow zoom. The choices are radio buttons named
// "transition_none", "transition_crossfade", "motion_none" and "motion_zoom", the length's
// spin box "transition_seconds".
class LookBox : public QFrame
{
    Q_OBJECT
public:
    LookBox(QWidget *parent, const LookValues &values);

private:
    LookValues m_values;
};
