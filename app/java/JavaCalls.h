#pragma once
#include <cstdint>
#include <string>

// Calls into the app's Java part: generic callers, one per Java signature,
// and named wrappers (leading x) that fix class, method and signature. A
// method the Java part lacks, or one that throws, gives the fixed default;
// the generic callers also log a line naming the method.

// Java class paths, as JNI names them.
extern const char* const kJavaMainActivity;
extern const char* const kJavaAdManager;
extern const char* const kJavaPlatformPay;
extern const char* const kJavaJniInterface;

// When the last rewarded ad was asked for (GetCurrTime_Ms).
extern int64_t g_adTime;

// "()V": true once called, false when missing.
bool call_java_interface_login_with_return(const char* cls, const char* method);
// "()V"
void call_java_interface(const char* cls, const char* method);
// "()Ljava/lang/String;"
std::string call_java_interface_with_return(const char* cls, const char* method);
// "()I"
int call_java_interface_with_return_int(const char* cls, const char* method);
// "(Ljava/lang/String;)V"
void call_java_interface_with_str(const char* cls, const char* method, const std::string& a);
// "(I)V"
void call_java_interface_with_integer(const char* cls, const char* method, int a);
// "(ILjava/lang/String;)V"
void call_java_interface_with_integer_str(const char* cls, const char* method, int a,
                                          const std::string& b);
// "(Ljava/lang/String;Ljava/lang/String;)V"
void call_java_interface_with_str_str(const char* cls, const char* method, const std::string& a,
                                      const std::string& b);
// "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"
void call_java_interface_with_str_str_str(const char* cls, const char* method,
                                          const std::string& a, const std::string& b,
                                          const std::string& c);
// "(Ljava/lang/String;Ljava/lang/String;I)V"
void call_java_interface_with_str_str_integer(const char* cls, const char* method,
                                              const std::string& a, const std::string& b, int c);
// "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"
void call_java_interface_with_str_str_str_integer(const char* cls, const char* method,
                                                  const std::string& a, const std::string& b,
                                                  const std::string& c, int d);
// "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V"
void call_java_interface_with_str_str_str_integer_integer(const char* cls, const char* method,
                                                          const std::string& a,
                                                          const std::string& b,
                                                          const std::string& c, int d, int e);
// "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;III)V"
void call_java_interface_with_str_str_str_integer_integer(const char* cls, const char* method,
                                                          const std::string& a,
                                                          const std::string& b,
                                                          const std::string& c, int d, int e,
                                                          int f);
// "(I)Ljava/lang/String;"
std::string call_java_interface_with_integer_return(const char* cls, const char* method, int a);
// "(Ljava/lang/String;)Ljava/lang/String;"
std::string call_java_interface_with_str_return(const char* cls, const char* method,
                                                const std::string& a);

// Main activity queries and actions.
bool xIsNetworkOk();
int xGetNetProvider();
void xDoVibrate(int ms);
std::string xGetAppInfo();
std::string xGetUIDSign();
std::string xGetActivityUrl();
std::string xGetGameVer();
std::string xGetGameChn();
std::string xGetActivityNumUrl();
int xGetGameVerCode();
void xInitEditText();
void xInitPlatform();
void xFeedBack();
void xRestartGame();
void xJumpToDial(const std::string& number);
void xCopyToClipboard(const std::string& text);
std::string xGetImei();
std::string xGetMAC();
std::string xGetSimInfo();
std::string xGetImsi();
std::string xGetNetworkType();

// Advertisements. Each xGetNativeAd asks for one rewarded ad of a kind;
// takeRequestedAd answers whether an ad of that kind was asked for and not
// yet reported, and counts it reported. Main thread only.
void xGetNativeAd(int kind);
bool takeRequestedAd(int kind);
// Forgets the ads asked for (a new session, test isolation).
void clearRequestedAds();
void xGetInsertAd();
void xCloseBanner();

// The payment class's feedback.
void xfeedBack(const std::string& text);

// Native text fields.
void xAddEditText(int tag);
void xRemoveEditText(int tag);
void xSetEditTextColorByTag(int tag, int r, int g, int b);
std::string xGetEditContentByTag(int tag);
void xSetEditTextContentByTag(int tag, const std::string& text);
void xSetHintContentByTag(int tag, const std::string& text);

// Local answers, no Java call.
std::string xGetConfigIp();
int xGetConfigPort();
int xGetConfigUserId();
// Host lookup: prints each IPv4 address, returns the last or the empty text.
std::string xGetIpByDomain(const std::string& domain);
void xOnEvent(const std::string& name, const std::string& text);
