#pragma once

// Rules on the taxpayer's data, and on the inspection the return goes to, shared by the screens
// and the whole-return check.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/common/date.h"

namespace kvor {

// An inspection code typed in full: four characters (the field takes digits only). A shorter
// code counts as not entered.
bool IsInspectionCodeEntered(std::string_view code);

// An ОКТМО of a valid length: 8 or 11 characters after trimming.
bool IsOktmoLength(std::string_view text);

// Identity documents issued from the age of fourteen: the passport of a citizen (21), the
// military ID (7), its temporary certificate (8) and the temporary identity card (24).
bool NeedsFourteenYears(int docTypeCode);

// A date of the taxpayer's (birth, issue of the identity document) later than the day the return
// is signed: no person signs a return before being born or with a document not yet issued. Whole
// days are compared; the time of day does not count.
bool IsAfterSigning(Date date, Date signDate);
inline constexpr const char* kBirthAfterSigningMessage =
    "Дата рождения не может быть позже даты подписи декларации";
inline constexpr const char* kIssueAfterSigningMessage =
    "Дата выдачи документа не может быть позже даты подписи декларации";

// The fourteenth birthday: the birth day and month in the year of birth plus 14, the 29th of
// February counting as the 28th. None when no calendar date can name it.
std::optional<Date> FourteenthBirthday(Date birth);

}  // namespace kvor
