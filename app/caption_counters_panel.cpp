#include "app/caption_counter_view.h"
#include "app/placement.h"
#include "app/tavimo_app.h"
#include "captions/caption_counters.h"

#include <QFrame>
#include <QPlainTextEdit>

void TavimoApp::_build_caption_counters()
{
    caption_counters_view = new CaptionCounterView(caption_box);
    stack(stack_of(caption_box), caption_counters_view, filling(sides(0, 4, 2)));
    // Every edit counts again, typing and a loaded language alike.
    for (QPlainTextEdit *area : {title_text, caption_text, hashtag_text})
        connect(area, &QPlainTextEdit::textChanged, this, &TavimoApp::update_caption_counters);
    update_caption_counters();
}

void TavimoApp::update_caption_counters()
{
    caption_counters_view->show_counters(
        caption_counters(get_text(title_text), get_text(caption_text), get_text(hashtag_text)));
}
