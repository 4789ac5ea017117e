#pragma once

#include <QString>

#include <array>

// One language's ready-made texts. The members refer to named constants, because some sets
// share a text with another set: the shared text is the very same constant.
struct CaptionSet
{
    QString code;
    const QString &title;
    const QString &caption;
    const QString &hashtags;
};

// The caption library, in the order of the language buttons.
extern const std::array<CaptionSet, 7> CAPTIONS;

// The set of `code`, or nothing when `code` is not one of CAPTIONS.
const CaptionSet *find_caption_set(const QString &code);
