package jvmtest;

/** Test-only natives of the library build the VM test loads. */
public final class Probe {
  /** Runs a named library action (an outbound call) and returns its result as text. */
  public static native String call(String what, String arg);
  public static native byte[] utf8(String text);
  public static native String fromUtf8(byte[] bytes);

  private Probe() {}
}
