/*
 * Declares the one call that registers the driving components with ClassDB.
 */
#pragma once

void RegisterDrivingTypes();
