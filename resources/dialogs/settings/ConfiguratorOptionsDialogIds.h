#pragma once
// Resource ids of the Configurator Options dialog
// (TConfiguratorOptionsDialog). Plain macros: the resource script includes
// this header as well as the code.

#define IDD_CONFIGURATOR_OPTIONS "ConfiguratorOptions"
#define IDG_CFO_OPTIONS 100
#define IDX_CFO_LOAD_PREVIOUS 101
#define IDX_CFO_AUTO_INCREMENT_VERSION 102
#define IDG_CFO_AUTOCORRECT 103
#define IDX_CFO_SEARCH_GROUPED 104
#define IDX_CFO_WINDOW_SCROLL_BARS 105
#define IDX_CFO_OLDER_DA_DIALOGS 106
// Not in the template: a command that resets the list dialogs' positions.
#define IDC_CFO_RESET_DIALOG_POSITIONS 107
#define IDG_CFO_MONITORS 108
#define IDC_CFO_CENTRE_DIALOGS_ON 109
