/*
 * Gives a suit's English name; None and any value outside the enumeration both yield "None", so
 * the result is never null.
 */
#include "cards/constants.h"

namespace Constants {

const char* symbolName(CardSymbols s) {
    switch (s) {
    case CardSymbols::Diamond:
        return "Diamond";
    case CardSymbols::Club:
        return "Club";
    case CardSymbols::Heart:
        return "Heart";
    case CardSymbols::Spade:
        return "Spade";
    case CardSymbols::None:
        break;
    }
    return "None";
}

} // namespace Constants
