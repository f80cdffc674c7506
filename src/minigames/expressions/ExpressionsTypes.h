/*
 * Declares the call that registers the expressions game's types with ClassDB.
 */
#pragma once

void RegisterExpressionsTypes();
