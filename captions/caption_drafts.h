#pragma once

#include <QHash>
#include <QString>

struct CaptionSet;

// The three texts of the caption box as shown.
struct CaptionTexts
{
    QString title;
    QString caption;
    QString hashtags;
    bool operator==(const CaptionTexts &) const = default;
};

// The library's texts of `set`.
CaptionTexts library_texts(const CaptionSet &set);

// The caption texts the user edited, a language each, kept while the program runs: switching
// to another language and back shows the edit again, never the library's text over it.
class CaptionDrafts
{
public:
    // Keeps `shown` as what the language `code` shows; texts that are the library's are no
    // edit.
    void keep(const QString &code, const CaptionTexts &shown);
    // What `code` shows: its edit, else the library's texts ({} for a code of no set).
    CaptionTexts texts_of(const QString &code) const;
    // Forgets the edit of `code`, which shows the library's texts again.
    void reset(const QString &code);

private:
    QHash<QString, CaptionTexts> m_edits;
};
