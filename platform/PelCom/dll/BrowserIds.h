#pragma once
// Resource ids of the engine browser.

#define PELCOM_BROWSER_DIALOG 100
#define PELCOM_BROWSER_ENGINES 101
