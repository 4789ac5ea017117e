#include "app/captions/caption_editor.h"

#include "app/blocks/placement.h"
#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"
#include "app/captions/caption_counter_view.h"
#include "app/shared/window_services.h"
#include "captions/caption_counters.h"
#include "captions/caption_sets.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>

namespace {

QFrame *panel_row(QWidget *parent)
{
    auto *row = new QFrame(parent);
    set_background(row, PANEL);
    return row;
}

// A row or text area across the whole width of the caption box.
Placement full_width(int above, int below)
{
    return filling(sides(0, above, below));
}

// The text of `area` as typed. The raw text keeps no-break spaces that toPlainText() would
// turn into plain ones; only the block and line separators become line breaks.
QString typed_text(const QPlainTextEdit *area)
{
    QString text = area->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace

QFrame *CaptionEditor::language_row()
{
    auto *row = panel_row(this);
    auto *items = new_stack(row, Qt::Horizontal);
    QLabel *title = heading_label(row, QStringLiteral("Caption taal"), 11);
    stack(items, title, centred());
    for (const CaptionSet &set : CAPTIONS) {
        auto *radio = theme_radio_button(row, set.code, m_language, set.code);
        radio->setObjectName(QStringLiteral("language_") + set.code);
        if (!title->buddy())
            title->setBuddy(radio);
        // Connected after the binding, so `language` already holds the code.
        QObject::connect(radio, &QRadioButton::clicked, this, [this] { apply_language(); });
        stack(items, radio, centred(sides(8, 0, 0)));
    }
    items->addStretch(1);
    return row;
}

QFrame *CaptionEditor::copy_row()
{
    auto *row = panel_row(this);
    auto *items = new_stack(row, Qt::Horizontal);
    const struct
    {
        QString text;
        QString name;
        void (CaptionEditor::*handler)();
        int width;
    } buttons[] = {
        {QStringLiteral("Copy title"),
         QStringLiteral("copy_title"),
         &CaptionEditor::copy_title,
         14},
        {QStringLiteral("Copy caption"),
         QStringLiteral("copy_caption"),
         &CaptionEditor::copy_caption,
         16},
        {QStringLiteral("Copy all"), QStringLiteral("copy_all"), &CaptionEditor::copy_all, 14},
        {QStringLiteral("Reset to library text"),
         QStringLiteral("reset_caption"),
         &CaptionEditor::reset_to_library,
         22},
    };
    for (const auto &button : buttons) {
        const auto press = [this, handler = button.handler] { (this->*handler)(); };
        QPushButton *pressed = theme_button(row, button.text, press, button.width);
        pressed->setObjectName(button.name);
        stack(items, pressed, centred({.right = 8}));
    }
    items->addStretch(1);
    return row;
}

CaptionEditor::CaptionEditor(QWidget *parent, TextValue &language, WindowServices &services)
    : QFrame(parent)
    , m_language(language)
    , m_services(services)
{
    setObjectName(QStringLiteral("caption_box"));
    set_background(this, PANEL);
    QFrame *caption_box = this;
    auto *box = new_stack(caption_box, Qt::Vertical);
    stack(box, language_row(), full_width(0, 2));
    // A title is one line; the caption and the hashtags grow with the window, `grows` shares
    // of its spare height each.
    const auto add_area = [&](const QString &name, const QString &label, int lines, int grows) {
        QLabel *title = heading_label(caption_box, label, 11);
        stack(box, title, aligned_left());
        QPlainTextEdit *area = new_text_area(caption_box, lines);
        title->setBuddy(area);
        area->setObjectName(name);
        area->setAccessibleName(label);
        style_text_area(area);
        // Measured in the font the style gives.
        if (grows > 0)
            set_least_lines(area, lines);
        else
            set_height_in_lines(area, lines);
        stack(box, area, filling(sides(0, 1, 2), grows));
        return area;
    };
    title_text = add_area(QStringLiteral("title_text"), QStringLiteral("Title"), 1, 0);
    caption_text =
        add_area(QStringLiteral("caption_text"), QStringLiteral("Description / caption"), 5, 3);
    // A caption may be laid out with tabs; the title and hashtags, one line each, never.
    allow_typed_tabs(caption_text);
    hashtag_text = add_area(QStringLiteral("hashtag_text"), QStringLiteral("Hashtags"), 1, 1);
    stack(box, copy_row(), full_width(2, 2));
    build_counters();
}

void CaptionEditor::build_counters()
{
    caption_counters_view = new CaptionCounterView(this);
    caption_counters_view->setObjectName(QStringLiteral("caption_counters"));
    stack(stack_of(this), caption_counters_view, filling(sides(0, 4, 2)));
    // Every edit counts again, typing and a loaded language alike.
    for (QPlainTextEdit *area : {title_text, caption_text, hashtag_text})
        connect(area, &QPlainTextEdit::textChanged, this, &CaptionEditor::update_caption_counters);
    update_caption_counters();
}

void CaptionEditor::update_caption_counters()
{
    caption_counters_view->show_counters(
        caption_counters(get_text(title_text), get_text(caption_text), get_text(hashtag_text)));
}

void CaptionEditor::apply_language()
{
    const QString code = m_language.get();
    const CaptionSet *set = find_caption_set(code);
    // The language buttons write only codes of CAPTIONS; any other code loads nothing.
    if (!set)
        return;
    // What was typed for the language left stays with it.
    if (!m_shown.isEmpty())
        m_drafts.keep(m_shown, shown_texts());
    m_shown = set->code;
    show_texts(m_drafts.texts_of(m_shown));
    m_services.status().set(QStringLiteral("Caption loaded: %1").arg(code));
}

void CaptionEditor::reset_to_library()
{
    const CaptionSet *set = find_caption_set(m_shown);
    if (!set)
        return;
    m_drafts.reset(m_shown);
    show_texts(library_texts(*set));
    m_services.status().set(QStringLiteral("Library text loaded: %1").arg(m_shown));
}

CaptionTexts CaptionEditor::shown_texts() const
{
    return {typed_text(title_text), typed_text(caption_text), typed_text(hashtag_text)};
}

void CaptionEditor::show_texts(const CaptionTexts &texts)
{
    title_text->setPlainText(texts.title);
    caption_text->setPlainText(texts.caption);
    hashtag_text->setPlainText(texts.hashtags);
}

QString CaptionEditor::get_text(QPlainTextEdit *widget) const
{
    return typed_text(widget).trimmed();
}

void CaptionEditor::clipboard_set_text(const QString &text)
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    // Pending events run before the handler ends, so the text can be pasted at once; waiting
    // user input is left for after it, as before a long run.
    m_services.draw_pending();
}

void CaptionEditor::copy_title()
{
    clipboard_set_text(get_text(title_text));
    m_services.status().set(QStringLiteral("Title copied."));
}

void CaptionEditor::copy_caption()
{
    clipboard_set_text(get_text(caption_text) + QStringLiteral("\n\n") + get_text(hashtag_text));
    m_services.status().set(QStringLiteral("Caption copied."));
}

void CaptionEditor::copy_all()
{
    const QString gap = QStringLiteral("\n\n");
    clipboard_set_text(get_text(title_text) + gap + get_text(caption_text) + gap +
                       get_text(hashtag_text));
    m_services.status().set(QStringLiteral("Title, caption and hashtags copied."));
}
