package jvmtest;

import com.velnor.ddz.activity.MainActivity;
import com.velnor.ddz.util.JNIHelper;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Loads the library into this VM and checks both directions of the bridge
 * with real Java values. Exit status 0 when every check passes.
 */
public final class JvmTest {
  private static final List<String> failures = new ArrayList<>();
  private static final String SIG_S = "(Ljava/lang/String;)V";
  private static final String SIG_TEXT = "()Ljava/lang/String;";

  static void check(boolean ok, String what) {
    if (!ok) failures.add(what);
  }

  static void checkEq(Object expected, Object actual, String what) {
    check(java.util.Objects.deepEquals(expected, actual),
        what + ": expected <" + show(expected) + "> got <" + show(actual) + ">");
  }

  static String show(Object o) {
    if (o instanceof Object[]) return Arrays.deepToString((Object[]) o);
    if (o instanceof byte[]) return Arrays.toString((byte[]) o);
    if (o instanceof String) {
      StringBuilder b = new StringBuilder();
      for (char c : ((String) o).toCharArray()) {
        if (c < 0x20 || c > 0x7e) b.append(String.format("\\u%04X", (int) c)); else b.append(c);
      }
      return b.toString();
    }
    return String.valueOf(o);
  }

  static byte[] bytes(int... v) {
    byte[] b = new byte[v.length];
    for (int i = 0; i < v.length; i++) b[i] = (byte) v[i];
    return b;
  }

  /** Runs one action and expects exactly one call with this class, method, signature, args. */
  static String expectCall(String action, String arg, String cls, String method, String sig,
                           Object... args) {
    CallLog.take();
    String result = Probe.call(action, arg);
    List<CallLog.Call> calls = CallLog.take();
    checkEq(1, calls.size(), action + " call count");
    if (calls.size() == 1) {
      CallLog.Call c = calls.get(0);
      checkEq(cls + "." + method + sig, c.cls + "." + c.method + c.signature, action + " target");
      checkEq(args, c.args, action + " arguments");
    }
    return result;
  }

  static void textConversion() {
    // Java -> library: plain UTF-8, unpaired surrogates become U+FFFD.
    Object[][] toUtf8 = {
        {"abc", bytes('a', 'b', 'c')},
        {"a\u0000b", bytes('a', 0, 'b')},
        {"\uD83D\uDE00", bytes(0xF0, 0x9F, 0x98, 0x80)},
        {"\u4E2D", bytes(0xE4, 0xB8, 0xAD)},
        {"\uD83D", bytes(0xEF, 0xBF, 0xBD)},
        {"\uDE00x", bytes(0xEF, 0xBF, 0xBD, 'x')},
        {"", bytes()},
    };
    for (Object[] c : toUtf8) checkEq(c[1], Probe.utf8((String) c[0]), "utf8 of " + show(c[0]));
    checkEq(bytes(), Probe.utf8(null), "utf8 of null");
    // Library -> Java: bad bytes become U+FFFD, NULs stay.
    Object[][] fromUtf8 = {
        {bytes(0xF0, 0x9F, 0x98, 0x80), "\uD83D\uDE00"},
        {bytes('a', 0, 'b'), "a\u0000b"},
        {bytes(0xFF), "\uFFFD"},
        {bytes(0xC0, 0x80), "\uFFFD\uFFFD"},
        {bytes(0xED, 0xA0, 0x80), "\uFFFD\uFFFD\uFFFD"},
        {bytes('o', 'k', 0xE4, 0xB8), "ok\uFFFD"},
    };
    for (Object[] c : fromUtf8) {
      checkEq(c[1], Probe.fromUtf8((byte[]) c[0]), "string of " + show(c[0]));
    }
  }

  static void outboundCalls() {
    final String MA = "MainActivity";
    String odd = "\uD83D\uDE00 a\u0000b \u4E2D";
    MainActivity.textAnswer = "v1.2 \uD83C\uDCCF\u0000end";
    MainActivity.intAnswer = 7;
    MainActivity.networkOk = false;
    checkEq(MainActivity.textAnswer, expectCall("xGetGameVer", "", MA, "getGameVer", SIG_TEXT),
        "text result");
    expectCall("xGetGameChn", "", MA, "getGameChn", SIG_TEXT);
    expectCall("xGetImei", "", MA, "getImei", SIG_TEXT);
    expectCall("xGetNetworkType", "", MA, "GetNetWorkType", SIG_TEXT);
    checkEq("0", expectCall("xIsNetworkOk", "", MA, "isNetWorkOK", "()Z"), "network result");
    checkEq("7", expectCall("xGetNetProvider", "", MA, "getNetworkProvider", "()I"), "provider");
    checkEq("7", expectCall("xGetGameVerCode", "", MA, "getGameVerCode", "()I"), "version code");
    expectCall("xInitPlatform", "", MA, "initPlatformJNI", "()V");
    expectCall("xRestartGame", "", MA, "restartGame", "()V");
    expectCall("xCopyToClipboard", odd, MA, "copyToClipboard", SIG_S, odd);
    expectCall("xJumpToDial", "95555", MA, "jumpToDial", SIG_S, "95555");
    expectCall("onEvent", odd, MA, "onEvent", "(Ljava/lang/String;Ljava/lang/String;)V",
        "hallserver_login_fail", odd);
    expectCall("xfeedBack", odd, "PlatformPay", "feedBack", SIG_S, odd);
    checkEq("1", expectCall("login", "", "PlatformPay", "login", "()V"), "login result");
    expectCall("payPlatform", odd, "PlatformPay", "payPlatform",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V",
        "order-1", odd, "p&q", 990, 1);
    expectCall("xGetNativeAd", "5", "AdManager", "showNativeStatic", "(I)V", 5);
    expectCall("xCloseBanner", "", "AdManager", "closeBannerStatic", "()V");
    expectCall("xSetEditTextColorByTag", "4", "PlatformJniInterface",
        "setTextContentColorByTag", "(IIII)V", 4, 1, 2, 3);
    checkEq("", expectCall("xGetEditContentByTag", "4", "PlatformJniInterface",
        "getTextContentByTag", "(I)Ljava/lang/String;", 4), "null string result");
    expectCall("xSetEditTextContentByTag", odd, "PlatformJniInterface", "setTextContentByTag",
        "(ILjava/lang/String;)V", 9, odd);

    // A thread of the library's own is attached for the call.
    MainActivity.textAnswer = "chn";
    CallLog.take();
    checkEq("chn", Probe.call("fromThread", ""), "call from a native thread");
    List<CallLog.Call> calls = CallLog.take();
    check(calls.size() == 1 && !calls.get(0).thread.equals(Thread.currentThread().getName()),
        "native thread call arrives on its own thread");
  }

  static void defaults() {
    MainActivity.textAnswer = "x";
    CallLog.take();
    checkEq("", Probe.call("missingMethod", ""), "missing method");
    checkEq("", Probe.call("missingClass", ""), "missing class");
    checkEq("0", Probe.call("wrongSignature", ""), "method missing under that signature");
    checkEq(0, CallLog.take().size(), "no call for missing methods");

    // Throwing methods: the library clears the exception and gives the default.
    MainActivity.throwAfterRecording = true;
    MainActivity.networkOk = false;
    MainActivity.intAnswer = 7;
    checkEq("", Probe.call("xGetGameVer", ""), "thrown text query");
    checkEq("1", Probe.call("xIsNetworkOk", ""), "thrown network query");
    checkEq("0", Probe.call("xGetNetProvider", ""), "thrown provider query");
    Probe.call("xRestartGame", "");
    MainActivity.throwAfterRecording = false;
    checkEq(4, CallLog.take().size(), "throwing methods were called");
    // And the bridge still works afterwards.
    MainActivity.textAnswer = "after";
    checkEq("after", Probe.call("xGetGameVer", ""), "call after exceptions");
  }

  static String frame() { return Probe.call("frame", ""); }

  static void nativeMethods() throws InterruptedException {
    Probe.call("setUp", "");
    String nick = "\u73A9\u5BB6\uD83D\uDE00 a\u0000b";
    String badNick = "x\uD83Dy";
    String json = "{\"at\":\"tok\uD83D\uDE00\",\"ah\":\"7\",\"nb\":213,\"nvp\":5,\"wpt\":0}";

    // The Java part calls from a thread of its own; nothing happens before the frame.
    Thread t = new Thread(() -> {
      // Refused: a NUL inside an address, a port out of range.
      JNIHelper.setEntries(8002, "10.0.0.1", "", "h\u0000x", true, "d.example");
      JNIHelper.setEntries(70000, "10.0.0.1", "", "10.0.0.3", true, "d.example");
      JNIHelper.setEntries(8001, "10.0.0.1", "", "10.0.0.3", true, "d\uD83D\uDE00.example");
      JNIHelper.setUserInfo(5000000001L, nick, 1, 9000000000L, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
          11, 12, 13, 14, 15, 16, 17, 18, json);
      JNIHelper.onLoginCallBack();
      JNIHelper.onNetworkStateChanged(3);
      JNIHelper.startGame();
    }, "java-part");
    CallLog.take();
    t.start();
    t.join();
    checkEq(0, CallLog.take().size(), "nothing runs on the Java thread");
    // Tasks run first, in call order; scene messages are delivered after them.
    checkEq("kEventLoginCallBack:0 " + nick + "\nEVENT_NETWORK_CHANGE:3\n"
        + "kEventQuickStartGame:-1\nscene 10700:3\n", frame(), "events after the frame");
    checkEq("8001|10.0.0.1||10.0.0.3|1|d\uD83D\uDE00.example", Probe.call("state", "entries"),
        "entries");
    checkEq("5000000001|" + nick + "|m|9000000000|13|10|7|312|5|0",
        Probe.call("state", "profile"), "profile");
    checkEq("tok\uD83D\uDE00", Probe.call("state", "token"), "account token");
    List<CallLog.Call> calls = CallLog.take();
    checkEq(1, calls.size(), "one call into Java after the profile");
    if (calls.size() == 1) {
      checkEq("MainActivity.setSystemUIUnVisible()V",
          calls.get(0).cls + "." + calls.get(0).method + calls.get(0).signature, "after profile");
    }

    JNIHelper.setUserInfo(1, badNick, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        "{not json");
    JNIHelper.setUserInfo(2, null, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        null);
    JNIHelper.seIstVerifyLogin(257);
    frame();
    check(Probe.call("state", "profile").startsWith("2||f|"), "null texts are empty");
    checkEq("1", Probe.call("state", "verify"), "verify flag from the low byte");

    JNIHelper.setUserInfo(1, badNick, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        "{not json");
    frame();
    check(Probe.call("state", "profile").startsWith("1|x\uFFFDy|f|"),
        "unpaired surrogate arrives as U+FFFD: " + show(Probe.call("state", "profile")));

    Object[][] events = {
        {(Runnable) () -> {
          Probe.call("xGetNativeAd", "6");
          JNIHelper.onAdCallBack(6);
          JNIHelper.onAdCallBack(7);
        }, "EVENT_AD_CALLBACK:6\n"},
        {(Runnable) JNIHelper::onActivityStop, "EventEnterBackGround:0\nscene 10709:0\n"},
        {(Runnable) JNIHelper::onActivityStart, "EventEnterForeGround:0\nscene 10710:0\n"},
        {(Runnable) () -> JNIHelper.onShowToate(1), "kEventShowToast:0\n"},
        {(Runnable) () -> JNIHelper.onShowToate(2), ""},
        {(Runnable) () -> JNIHelper.seIstVerifyLogin(2), ""},
        {(Runnable) () -> {
          JNIHelper.onAutoLoginCancel();
          JNIHelper.onAdCloseCallBack(1);
          JNIHelper.onDumpEnergyChanged(80);
          JNIHelper.showNotice("n\uD83D");
          JNIHelper.updateHeadPhoto(null);
          JNIHelper.onEditTextInputComplete(3, "t");
          JNIHelper.OnjsCall("{}");
          JNIHelper.OnInsertBg();
        }, ""},
    };
    for (Object[] e : events) {
      ((Runnable) e[0]).run();
      checkEq(e[1], frame(), "events of " + show(e[1]));
    }
    checkEq("0", Probe.call("state", "verify"), "verify flag cleared");

    // The payment hand-over, price rounded to the nearest fen.
    CallLog.take();
    Probe.call("startPay", "7|42|3|9.9|\u94BB\u77F3\uD83D\uDC8E");
    calls = CallLog.take();
    checkEq(1, calls.size(), "one payment call");
    if (calls.size() == 1) {
      CallLog.Call c = calls.get(0);
      checkEq("PlatformPay.payPlatform(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V",
          c.cls + "." + c.method + c.signature, "payment target");
      checkEq(new Object[] {"ord-\uD83D\uDE00", "\u94BB\u77F3\uD83D\uDC8E",
          "tok&t660&9876543210123", 990, 1}, c.args, "payment arguments");
    }

    JNIHelper.ExitGame();
    checkEq("0", Probe.call("state", "ended"), "exit waits for the frame");
    frame();
    checkEq("1", Probe.call("state", "ended"), "exit ends the director");
  }

  /** The product starts as the platform starts it: its own start-up line, the login scene. */
  static void launch() {
    checkEq("LoginScene|1", Probe.call("launch", ""), "launch");
  }

  /** argv: the product library, then the probe library that runs on it. */
  public static void main(String[] argv) {
    System.load(argv[0]);
    System.load(argv[1]);
    Runnable[] groups = {JvmTest::textConversion, JvmTest::outboundCalls, JvmTest::defaults,
        () -> {
          try {
            nativeMethods();
          } catch (InterruptedException e) {
            throw new RuntimeException(e);
          }
        },
        JvmTest::launch};
    for (Runnable g : groups) {
      try {
        g.run();
      } catch (Throwable t) {
        failures.add("exception escaped the library: " + t);
      }
    }
    if (failures.isEmpty()) {
      System.out.println("jvm test: all checks passed");
      System.exit(0);
    }
    for (String f : failures) System.out.println("FAIL " + f);
    System.exit(1);
  }

  private JvmTest() {}
}
