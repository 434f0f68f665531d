package jvmtest;

import java.util.ArrayList;
import java.util.List;

/** Every static call the library makes into the Java classes, in order. */
public final class CallLog {
  public static final class Call {
    public final String cls;
    public final String method;
    public final String signature;
    public final Object[] args;
    public final String thread;

    Call(String cls, String method, String signature, Object[] args) {
      this.cls = cls;
      this.method = method;
      this.signature = signature;
      this.args = args;
      this.thread = Thread.currentThread().getName();
    }
  }

  private static final List<Call> calls = new ArrayList<>();

  public static synchronized void record(String cls, String method, String signature,
                                         Object... args) {
    calls.add(new Call(cls, method, signature, args));
  }

  public static synchronized List<Call> take() {
    List<Call> out = new ArrayList<>(calls);
    calls.clear();
    return out;
  }

  private CallLog() {}
}
