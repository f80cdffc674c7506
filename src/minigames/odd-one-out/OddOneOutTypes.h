/*
 * Declares the function that registers the odd-one-out component types.
 */
#pragma once

void RegisterOddOneOutTypes();
