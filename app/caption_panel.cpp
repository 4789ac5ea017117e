#include "app/placement.h"
#include "app/tavimo_app.h"
#include "app/widget_factories.h"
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

QFrame *language_row(TavimoApp &app, QWidget *box)
{
    auto *row = panel_row(box);
    auto *items = new_stack(row, Qt::Horizontal);
    stack(items, app._label(row, QStringLiteral("Caption taal"), 11), centred());
    for (const CaptionSet &set : CAPTIONS) {
        auto *radio = app._radio_button(row, set.code, app.language, set.code);
        // Connected after the binding, so `language` already holds the code.
        QObject::connect(radio, &QRadioButton::clicked, &app, [&app] { app.apply_language(); });
        stack(items, radio, centred(sides(8, 0, 0)));
    }
    items->addStretch(1);
    return row;
}

QFrame *copy_row(TavimoApp &app, QWidget *box)
{
    auto *row = panel_row(box);
    auto *items = new_stack(row, Qt::Horizontal);
    const struct
    {
        QString text;
        void (TavimoApp::*handler)();
        int width;
    } buttons[] = {
        {QStringLiteral("Copy title"), &TavimoApp::copy_title, 14},
        {QStringLiteral("Copy caption"), &TavimoApp::copy_caption, 16},
        {QStringLiteral("Copy all"), &TavimoApp::copy_all, 14},
    };
    for (const auto &button : buttons) {
        const auto press = [&app, handler = button.handler] { (app.*handler)(); };
        stack(items, app._button(row, button.text, press, button.width), centred({.right = 8}));
    }
    items->addStretch(1);
    return row;
}

} // namespace

void TavimoApp::_build_caption_box()
{
    auto *box = new_stack(caption_box, Qt::Vertical);
    stack(box, language_row(*this, caption_box), full_width(0, 2));
    const auto add_area = [&](const QString &label, int lines) {
        stack(box, _label(caption_box, label, 11), aligned_left());
        QPlainTextEdit *area = new_text_area(caption_box, lines);
        _style_text(area);
        // Measured in the font the style gives.
        set_height_in_lines(area, lines);
        stack(box, area, full_width(1, 2));
        return area;
    };
    title_text = add_area(QStringLiteral("Title"), 1);
    caption_text = add_area(QStringLiteral("Description / caption"), 5);
    hashtag_text = add_area(QStringLiteral("Hashtags"), 1);
    stack(box, copy_row(*this, caption_box), full_width(2, 2));
    _build_caption_counters();
    // The box takes the panel's spare height; its rows keep to the top.
    box->addStretch(1);
}

void TavimoApp::apply_language()
{
    const QString code = language.get();
    const CaptionSet *set = find_caption_set(code);
    // The language buttons write only codes of CAPTIONS; any other code loads nothing.
    if (!set)
        return;
    title_text->setPlainText(set->title);
    caption_text->setPlainText(set->caption);
    hashtag_text->setPlainText(set->hashtags);
    status.set(QStringLiteral("Caption loaded: %1").arg(code));
}

QString TavimoApp::get_text(QPlainTextEdit *widget) const
{
    // The raw text keeps no-break spaces that toPlainText() would turn into plain ones;
    // only the block and line separators become line breaks.
    QString text = widget->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text.trimmed();
}

void TavimoApp::clipboard_set_text(const QString &text)
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    // Pending events run before the handler ends, so the text can be pasted at once; waiting
    // user input is left for after it, as before a long run.
    draw_pending();
}

void TavimoApp::copy_title()
{
    clipboard_set_text(get_text(title_text));
    status.set(QStringLiteral("Title copied."));
}

void TavimoApp::copy_caption()
{
    clipboard_set_text(get_text(caption_text) + QStringLiteral("\n\n") + get_text(hashtag_text));
    status.set(QStringLiteral("Caption copied."));
}

void TavimoApp::copy_all()
{
    const QString gap = QStringLiteral("\n\n");
    clipboard_set_text(get_text(title_text) + gap + get_text(caption_text) + gap +
                       get_text(hashtag_text));
    status.set(QStringLiteral("Title, caption and hashtags copied."));
}
