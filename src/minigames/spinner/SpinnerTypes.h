#pragma once

// The spinner's component types, for content to name.
void RegisterSpinnerTypes();
