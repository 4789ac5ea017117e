#pragma once

#include "app/blocks/bound_value.h"
#include "captions/caption_drafts.h"

#include <QFrame>

class CaptionCounterView;
class QPlainTextEdit;
class WindowServices;

// The caption box: the caption language, the title, caption and hashtag texts, their copy
// buttons ("copy_title", "copy_caption", "copy_all"), "Reset to library text"
// ("reset_caption") and the platforms' counters. The texts edited for a language are kept
// while the program runs: switching back to it shows them again.
class CaptionEditor : public QFrame
{
    Q_OBJECT
public:
    CaptionEditor(QWidget *parent, TextValue &language, WindowServices &services);

    void apply_language();
    // The library's texts in place of the shown language's edit.
    void reset_to_library();
    QString get_text(QPlainTextEdit *widget) const;
    void clipboard_set_text(const QString &text);
    void copy_title();
    void copy_caption();
    void copy_all();
    // Shows how much of each platform's limits the texts use, as the copy buttons read them.
    void update_caption_counters();

    QPlainTextEdit *title_text = nullptr;
    QPlainTextEdit *caption_text = nullptr;
    QPlainTextEdit *hashtag_text = nullptr;
    CaptionCounterView *caption_counters_view = nullptr;

private:
    QFrame *language_row();
    QFrame *copy_row();
    void build_counters();
    // The texts as shown, each exactly as typed; and the texts to show.
    CaptionTexts shown_texts() const;
    void show_texts(const CaptionTexts &texts);

    TextValue &m_language;
    WindowServices &m_services;
    CaptionDrafts m_drafts;
    // The code of the language whose texts are shown; "" before the first.
    QString m_shown;
};
