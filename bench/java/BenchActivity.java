// Stands in for the hosting activity in the native-call benchmark: the methods the game calls
// most, doing no more than counting, so that what is measured is the call itself.
public class BenchActivity {
    private long calls;

    public void ShowYS() { ++calls; }
    public void SetEmail(String objectName, String method, String testValue) { ++calls; }
    public long Calls() { return calls; }
}
