// The other side of the save-format interop test: .NET's own BinaryFormatter (under Mono) with
// classes shaped like the game's saved-game records.
//
//   read FILE OUT     deserialize a save written by the game, print it, serialize it again to OUT
//   write FILE        serialize this program's own sample save to FILE and print it
//   bench FILE N      time N serializations and deserializations of the content of FILE
//
// Printed saves use one canonical text form, shared with tests/interop/nrbf_tool.cpp, so the test
// script compares every member by diffing the two sides' texts.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public enum QuonDeviceIdentifier {
  None, Overcharger, AlarmDegrade, PhaseDoor, Invisibility, Shield, WallScanner, Hack, PowerBank,
  Distorter, ShellInductor, DistantCharge
}

public class Inbox {
  public enum target { none, droids, gadgets }
}

[Serializable]
public class MapKey {
  public bool isCampaignKey;
  public int campaign;
  public int map;
}

[Serializable]
public class MapStats {
  public int campIndex;
  public int mapIndex;
  public int completionStat;
  public int alarmsStat;
  public int attempts;
  public bool IsBlocked;
  public bool isMain;
}

[Serializable]
public class QuonDeviceSave {
  public QuonDeviceIdentifier QuonIdentifier;
  public bool[] schemesAvailable;
  public int upgradesDone;
  public bool seenByUser;
}

[Serializable]
public class QuonSave {
  public List<MapStats> mapStats = new List<MapStats>();
  public List<QuonDeviceSave> devicesAvailable = new List<QuonDeviceSave>();
  public List<QuonDeviceSave> devicesToLoad = new List<QuonDeviceSave>();
  public List<MapKey> mapKeys = new List<MapKey>();
  public int mtlTotal;
  public int btrTotal;
  public int chpTotal;
  public bool[] tutorialSteps;
  public bool IsTutorialPassed;
  public int LastCampaign = 1;
  public int currentCampaign = 1;
  public bool[] campaignsUnlocked;
  public bool[] campaignsOpen;
  public bool tutorialPassed;
  public bool tutorialCrafted;
  public int ScenarioNote;
  public List<string> NotesCoverage;
  public List<int> TovinNotesID = new List<int>();
  public List<int> DeviceHelpID = new List<int>();
  public List<int> DroidHelpID = new List<int>();
  public Inbox.target InboxTarget;
}

// Resolves exactly the save's own types (the game names its library "Quon"); anything else a
// file names is refused rather than loaded.
sealed class SaveBinder : SerializationBinder {
  static readonly Dictionary<string, Type> Known = new Dictionary<string, Type>();

  static SaveBinder() {
    foreach (Type t in new[] { typeof(QuonSave), typeof(QuonDeviceSave), typeof(MapStats), typeof(MapKey),
                               typeof(QuonDeviceIdentifier), typeof(Inbox.target) }) {
      string name = t.FullName;
      Known[name] = t;
      Known[name + "[]"] = t.MakeArrayType();
      Known["System.Collections.Generic.List`1[[" + name + ", Quon]]"] = typeof(List<>).MakeGenericType(t);
    }
  }

  public override Type BindToType(string assemblyName, string typeName) {
    Type t;
    if (Known.TryGetValue(typeName, out t)) return t;
    if (assemblyName.StartsWith("mscorlib,") && (typeName.StartsWith("System.Collections.Generic.List`1[[System.") ||
                                                 typeName.StartsWith("System.")))
      return null;  // the system library's own types, resolved as usual
    throw new SerializationException("unexpected type " + typeName + " from " + assemblyName);
  }
}

static class Program {
  static int Main(string[] args) {
    System.Threading.Thread.CurrentThread.CurrentCulture = System.Globalization.CultureInfo.InvariantCulture;
    try {
      switch (args.Length > 0 ? args[0] : "") {
        case "read": Read(args[1], args[2]); return 0;
        case "write": Write(args[1]); return 0;
        case "bench": Bench(args[1], int.Parse(args[2])); return 0;
      }
      Console.Error.WriteLine("usage: QuonInterop.exe read FILE OUT | write FILE | bench FILE N");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine("QuonInterop: " + e);
      return 1;
    }
  }

  static QuonSave Load(string path) {
    using (var f = File.OpenRead(path)) {
      var formatter = new BinaryFormatter();
      formatter.Binder = new SaveBinder();
      object root = formatter.Deserialize(f);
      var save = root as QuonSave;
      if (save == null) throw new InvalidDataException("root is " + (root == null ? "null" : root.GetType().FullName));
      return save;
    }
  }

  static void Store(QuonSave save, string path) {
    using (var f = File.Create(path)) new BinaryFormatter().Serialize(f, save);
  }

  static void Read(string path, string again) {
    QuonSave save = Load(path);
    Console.Out.Write(Dump(save));
    Store(save, again);
  }

  static void Write(string path) {
    QuonSave save = Sample();
    Store(save, path);
    Console.Out.Write(Dump(save));
  }

  // Microseconds per serialization and per deserialization, and the file size.
  static void Bench(string path, int n) {
    QuonSave save = Load(path);
    var buffer = new MemoryStream();
    var formatter = new BinaryFormatter();
    formatter.Serialize(buffer, save);
    formatter.Deserialize(new MemoryStream(buffer.ToArray()));
    var watch = Stopwatch.StartNew();
    for (int i = 0; i < n; i++) {
      buffer.SetLength(0);
      formatter.Serialize(buffer, save);
    }
    double writeUs = watch.Elapsed.TotalMilliseconds * 1000.0 / n;
    byte[] bytes = buffer.ToArray();
    watch.Restart();
    for (int i = 0; i < n; i++) formatter.Deserialize(new MemoryStream(bytes));
    double readUs = watch.Elapsed.TotalMilliseconds * 1000.0 / n;
    Console.Out.WriteLine(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                        "write_us {0:F2}\nread_us {1:F2}\nbytes {2}", writeUs, readUs, bytes.Length));
  }

  // A save built the way the game's code would build one, with what .NET makes of it: list
  // capacities above their counts, one scheme array shared by two devices, a repeated string,
  // null lists and arrays, extreme and negative numbers, non-ASCII text.
  static QuonSave Sample() {
    var s = new QuonSave();
    for (int i = 0; i < 13; i++)
      s.mapStats.Add(new MapStats { campIndex = 1 + i / 5, mapIndex = i % 5, completionStat = i * 7, alarmsStat = 5 - i % 6,
                                    attempts = i == 3 ? -2 : 0, IsBlocked = i == 4, isMain = i % 5 == 4 });
    bool[] shared = { true, false, true, true };
    s.devicesAvailable.Add(new QuonDeviceSave { QuonIdentifier = QuonDeviceIdentifier.Shield, schemesAvailable = shared,
                                                upgradesDone = 2, seenByUser = true });
    s.devicesAvailable.Add(new QuonDeviceSave { QuonIdentifier = QuonDeviceIdentifier.Hack, schemesAvailable = shared,
                                                upgradesDone = 1 });
    s.devicesAvailable.Add(new QuonDeviceSave { QuonIdentifier = QuonDeviceIdentifier.DistantCharge });
    s.devicesToLoad.Add(new QuonDeviceSave { QuonIdentifier = QuonDeviceIdentifier.PhaseDoor,
                                             schemesAvailable = new bool[] { false, true }, upgradesDone = 3 });
    s.mapKeys = new List<MapKey>(600);
    for (int i = 0; i < 3; i++) s.mapKeys.Add(new MapKey { isCampaignKey = i == 1, campaign = 2, map = i + 1 });
    s.mtlTotal = int.MaxValue;
    s.btrTotal = -1;
    s.chpTotal = int.MinValue;
    s.tutorialSteps = new bool[5];
    s.IsTutorialPassed = true;
    s.LastCampaign = 2;
    s.currentCampaign = 3;
    s.campaignsOpen = new bool[] { false, true, true, true, false, false, false, false, false, false };
    s.tutorialCrafted = true;
    s.ScenarioNote = 4;
    s.NotesCoverage = new List<string> { "cmp01_map02", "Ядро-7 ✓", "", "cmp01_map02" };
    s.TovinNotesID.Add(12);
    s.TovinNotesID.Add(-5);
    s.TovinNotesID.Add(3);
    s.DroidHelpID = null;
    s.InboxTarget = Inbox.target.droids;
    return s;
  }

  // ------------------------------------------------------------------ canonical text form

  static string B(bool b) { return b ? "1" : "0"; }

  static string Bools(bool[] a) {
    if (a == null) return "null";
    var sb = new StringBuilder("[");
    for (int i = 0; i < a.Length; i++) sb.Append(i > 0 ? "," : "").Append(B(a[i]));
    return sb.Append("]").ToString();
  }

  static string Ints(List<int> a) {
    if (a == null) return "null";
    var sb = new StringBuilder("[");
    for (int i = 0; i < a.Count; i++) sb.Append(i > 0 ? "," : "").Append(a[i]);
    return sb.Append("]").ToString();
  }

  static string Text(string s) {
    if (s == null) return "null";
    var sb = new StringBuilder("\"");
    foreach (byte b in Encoding.UTF8.GetBytes(s)) {
      if (b >= 0x20 && b < 0x7f && b != '\\' && b != '"') sb.Append((char)b);
      else sb.Append("\\x").Append(b.ToString("x2"));
    }
    return sb.Append("\"").ToString();
  }

  static void Count<T>(StringBuilder o, string name, List<T> list) {
    o.Append(name).Append(": ").Append(list == null ? "null" : "count " + list.Count).Append('\n');
  }

  static string Device(QuonDeviceSave d) {
    return "QuonIdentifier=" + (int)d.QuonIdentifier + " schemesAvailable=" + Bools(d.schemesAvailable) +
           " upgradesDone=" + d.upgradesDone + " seenByUser=" + B(d.seenByUser);
  }

  static string Dump(QuonSave s) {
    var o = new StringBuilder();
    Count(o, "mapStats", s.mapStats);
    if (s.mapStats != null)
      for (int i = 0; i < s.mapStats.Count; i++) {
        MapStats m = s.mapStats[i];
        o.Append("mapStats[" + i + "]: campIndex=" + m.campIndex + " mapIndex=" + m.mapIndex + " completionStat=" +
                 m.completionStat + " alarmsStat=" + m.alarmsStat + " attempts=" + m.attempts + " IsBlocked=" +
                 B(m.IsBlocked) + " isMain=" + B(m.isMain) + "\n");
      }
    foreach (var part in new[] { new KeyValuePair<string, List<QuonDeviceSave>>("devicesAvailable", s.devicesAvailable),
                                 new KeyValuePair<string, List<QuonDeviceSave>>("devicesToLoad", s.devicesToLoad) }) {
      Count(o, part.Key, part.Value);
      if (part.Value != null)
        for (int i = 0; i < part.Value.Count; i++) o.Append(part.Key + "[" + i + "]: " + Device(part.Value[i]) + "\n");
    }
    Count(o, "mapKeys", s.mapKeys);
    if (s.mapKeys != null)
      for (int i = 0; i < s.mapKeys.Count; i++)
        o.Append("mapKeys[" + i + "]: isCampaignKey=" + B(s.mapKeys[i].isCampaignKey) + " campaign=" +
                 s.mapKeys[i].campaign + " map=" + s.mapKeys[i].map + "\n");
    o.Append("mtlTotal: " + s.mtlTotal + "\nbtrTotal: " + s.btrTotal + "\nchpTotal: " + s.chpTotal + "\n");
    o.Append("tutorialSteps: " + Bools(s.tutorialSteps) + "\nIsTutorialPassed: " + B(s.IsTutorialPassed) + "\n");
    o.Append("LastCampaign: " + s.LastCampaign + "\ncurrentCampaign: " + s.currentCampaign + "\n");
    o.Append("campaignsUnlocked: " + Bools(s.campaignsUnlocked) + "\ncampaignsOpen: " + Bools(s.campaignsOpen) + "\n");
    o.Append("tutorialPassed: " + B(s.tutorialPassed) + "\ntutorialCrafted: " + B(s.tutorialCrafted) + "\n");
    o.Append("ScenarioNote: " + s.ScenarioNote + "\n");
    Count(o, "NotesCoverage", s.NotesCoverage);
    if (s.NotesCoverage != null)
      for (int i = 0; i < s.NotesCoverage.Count; i++) o.Append("NotesCoverage[" + i + "]: " + Text(s.NotesCoverage[i]) + "\n");
    o.Append("TovinNotesID: " + Ints(s.TovinNotesID) + "\nDeviceHelpID: " + Ints(s.DeviceHelpID) + "\nDroidHelpID: " +
             Ints(s.DroidHelpID) + "\n");
    o.Append("InboxTarget: " + (int)s.InboxTarget + "\n");
    return o.ToString();
  }
}
