#pragma once
// Decimal point "." whatever the user's locale; call after the Qt application object exists.

void UseCNumericLocale();
