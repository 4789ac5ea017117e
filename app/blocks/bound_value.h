#pragma once

#include "media/texts/number_text.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// A value that widgets show and edit and code reads and writes. Every write, whether it
// changes the value or not, calls each observer once, in the order they were registered.
template <typename T>
class BoundValue
{
public:
    using Observer = std::function<void(const T &)>;

    explicit BoundValue(T initial = T())
        : m_value(std::move(initial))
    {}
    BoundValue(const BoundValue &) = delete;
    BoundValue &operator=(const BoundValue &) = delete;

    const T &get() const { return m_value; }

    void set(T value)
    {
        m_value = std::move(value);
        // Observers may register further observers; iterate by index over a stable count.
        const size_t count = m_observers.size();
        for (size_t i = 0; i < count; ++i)
            m_observers[i](m_value);
    }

    void observe(Observer observer) { m_observers.push_back(std::move(observer)); }

private:
    T m_value;
    std::vector<Observer> m_observers;
};

using TextValue = BoundValue<QString>;
using IntValue = BoundValue<int>;

// A real number held as text, because a spin box's text may be anything the user typed.
class RealValue
{
public:
    explicit RealValue(double initial);
    RealValue(const RealValue &) = delete;
    RealValue &operator=(const RealValue &) = delete;

    // The number, or nothing when the text cannot be read as one.
    std::optional<double> get() const { return parse_real(m_text.get()); }
    void set(double value);
    QString text() const { return m_text.get(); }
    void set_text(const QString &text) { m_text.set(text); }
    void observe(TextValue::Observer observer) { m_text.observe(std::move(observer)); }

private:
    TextValue m_text;
};
