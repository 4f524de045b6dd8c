#pragma once

#include "economy/currency/CurrencyController.h"

/// The run's bricks: the idle manager's currency "stone". Null, logged with `user` naming who asked, when the
/// scene has no idle manager or it lists no such currency.
IdleFramework::CurrencyController* FindBrickCurrency(const char* user);
