// Stands in for the hosting activity: records every call it receives, answers a rewarded video
// and the compliance queries through the native entry point as the advertising layer does, and
// fails on purpose where the tests need a fault. "Zhuxiao" is missing on purpose.
public class ActivityStandIn {
    private static final StringBuilder calls = new StringBuilder();

    public static native void SendMessage(String objectName, String method, String argument);

    // Every call so far, one a line: the method, then its arguments separated by '|'.
    public static String Calls() { return calls.toString(); }

    private static void note(String method, String... arguments) {
        calls.append(method);
        for (String a : arguments) calls.append('|').append(a);
        calls.append('\n');
    }

    public void ShowYS() { note("ShowYS"); }
    public void ShowVideo() {
        note("ShowVideo");
        SendMessage("ShowADManager", "RewardCallBack", null);
    }
    // Not one of the game's methods: pays a rewarded video out from a thread of its own, as an
    // advertising library's callback does on a phone, and returns once it has.
    public void RewardFromAnotherThread() throws InterruptedException {
        note("RewardFromAnotherThread");
        Thread payer = new Thread(() -> SendMessage("ShowADManager", "RewardCallBack", null));
        payer.start();
        payer.join();
    }
    public void ShowCtrl() { note("ShowCtrl"); }
    public void ShowPause() {
        note("ShowPause");
        throw new IllegalStateException("pause page is broken");
    }
    public void ShowStartGame() { note("ShowStartGame"); }
    public void ShowDie() { note("ShowDie"); }
    public void CleanPackageData() { note("CleanPackageData"); }
    public void Exit() { note("Exit"); }
    public void Time() { note("Time"); }
    public void MoreGame() { note("MoreGame"); }
    public void Policy() { note("Policy"); }

    public void SetEmail(String objectName, String method, String testValue) {
        note("SetEmail", objectName, method, testValue);
        SendMessage(objectName, method, "kefu2024");
    }
    public void SetMoreGame(String objectName, String method, String testValue) {
        note("SetMoreGame", objectName, method, testValue);
        SendMessage(objectName, method, "1");
    }
    public void SetPolicy(String objectName, String method, String testValue) {
        note("SetPolicy", objectName, method, testValue);
        SendMessage(objectName, method, "-1");
    }
    public void SetZhuxiao(String objectName, String method, String testValue) {
        note("SetZhuxiao", objectName, method, testValue);
        SendMessage(objectName, method, "1");
    }
}
