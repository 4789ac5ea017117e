#include "captions/caption_drafts.h"

#include "captions/caption_sets.h"

CaptionTexts library_texts(const CaptionSet &set)
{
    return {set.title, set.caption, set.hashtags};
}

void CaptionDrafts::keep(const QString &code, const CaptionTexts &shown)
{
    const CaptionSet *set = find_caption_set(code);
    if (!set)
        return;
    if (shown == library_texts(*set))
        m_edits.remove(code);
    else
        m_edits.insert(code, shown);
}

CaptionTexts CaptionDrafts::texts_of(const QString &code) const
{
    if (const auto edit = m_edits.constFind(code); edit != m_edits.cend())
        return *edit;
    const CaptionSet *set = find_caption_set(code);
    return set ? library_texts(*set) : CaptionTexts{};
}

void CaptionDrafts::reset(const QString &code)
{
    m_edits.remove(code);
}
