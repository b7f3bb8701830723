#pragma once
// Stripe.ini (8-bit designs) and StripeFull.ini (full colour): the two lists
// and the angle, kept from one use of the stripe designer to the next.
#include "textile/core/StripeList.h"

#include <QString>

struct TStripeSettings {
    TStripeLists Lists;
    QString Angle = QStringLiteral("0");
};

// `colourCount`: 8-bit stripes whose index is not below it are left out.
// `usedColours` rises to the highest index read.
TStripeSettings ReadStripeSettings(const QString& path, bool eightBit, int dpi, int colourCount, int& usedColours);
// Sections beyond the new counts are erased; placeholders are counted but get no section.
bool WriteStripeSettings(const QString& path, bool eightBit, int dpi, TStripeSettings& settings);

// The angle box's text kept an integer from 0 to 360.
QString ClampStripeAngle(const QString& text);
