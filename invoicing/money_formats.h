#pragma once
// The money settings of the current invoice and the display formats that follow them: the
// decimal separator of the system locale, the currency symbols of the invoice's currency, and
// "#.00 <symbol>" on every money column of the invoice and its items.

#include "invoicing/amount_in_words.h"

namespace orvi::store {
class TORVI_DM;
}

namespace orvi::invoicing {

class MoneyFormats {
public:
    explicit MoneyFormats(store::TORVI_DM& dm) : dm_(dm) {}

    // Reads the separator from the system locale and the symbols from the current invoice's
    // currency (the system locale's currency when it has none; the small symbol then stays as it
    // was), and gives the seven money columns the format "#.00 <symbol>".
    void apply();
    const MoneySettings& settings() const { return settings_; }

private:
    store::TORVI_DM& dm_;
    MoneySettings settings_;
};

} // namespace orvi::invoicing
