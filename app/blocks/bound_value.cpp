#include "app/blocks/bound_value.h"

#include "media/texts/number_text.h"

RealValue::RealValue(double initial)
{
    set(initial);
}

void RealValue::set(double value)
{
    m_text.set(real_text(value));
}
