#pragma once

void RegisterBathTypes();
// The bath's static events outlive the activity; a new run starts without their listeners.
void ResetBathStatics();
