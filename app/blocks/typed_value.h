#pragma once

#include "app/blocks/bound_value.h"

#include <QString>

#include <optional>

// A choice of the window's state as its typed value (a fill mode, a timing mode), with the
// text the widgets and tests show and edit (a shown name, a key) as its view. Every write of
// the text sets the value it names, or `fallback` for a text that names none; made before
// anything else observes the text, so every observer after it reads the new value.
template <typename E>
class TypedValue
{
public:
    using Reader = std::optional<E> (*)(const QString &text);

    TypedValue(TextValue &view, Reader read, E fallback)
        : m_value(read(view.get()).value_or(fallback))
    {
        view.observe([this, read, fallback](const QString &text) {
            m_value = read(text).value_or(fallback);
        });
    }
    TypedValue(const TypedValue &) = delete;
    TypedValue &operator=(const TypedValue &) = delete;

    E get() const { return m_value; }

private:
    E m_value;
};
