#pragma once
// String ids of the e-mail server dialog's test mail: the failures of the
// system's mail client (Simple MAPI) and the replies of the e-mail program.

#define IDS_MAPI_NOT_LOADED 2962
#define IDS_EMAIL_FAILED 2963
#define IDS_EMAIL_ALARMS 2984
#define IDS_MAPI_NO_SEND_MAIL 2986
// The answers of MAPISendMail other than success.
#define IDS_MAPI_AMBIGUOUS_RECIPIENT 2968
#define IDS_MAPI_ATTACHMENT_NOT_FOUND 2969
#define IDS_MAPI_ATTACHMENT_OPEN_FAILURE 2970
#define IDS_MAPI_BAD_RECIPIENT_TYPE 2971
#define IDS_MAPI_FAILURE 2972
#define IDS_MAPI_INSUFFICIENT_MEMORY 2973
#define IDS_MAPI_INVALID_RECIPIENTS 2974
#define IDS_MAPI_LOGIN_FAILURE 2975
#define IDS_MAPI_TEXT_TOO_LARGE 2976
#define IDS_MAPI_TOO_MANY_FILES 2977
#define IDS_MAPI_TOO_MANY_RECIPIENTS 2978
#define IDS_MAPI_UNKNOWN_RECIPIENT 2979
#define IDS_MAPI_USER_ABORT 2980
#define IDS_MAPI_UNKNOWN_ERROR 2981

#define IDS_EMAIL_SENT 16997
#define IDS_EMAIL_UNDEFINED_ERROR 16998
#define IDS_EMAIL_NO_REPLY 16999
// The failure reply with error code c (100 to 417) has the text
// IDS_EMAIL_REPLY_BASE + c; codes without a text are undefined.
#define IDS_EMAIL_REPLY_BASE 17000
