// Writes the progress golden files with the standard BinaryFormatter and prints the values of any
// progress file it can read, so the C++ codec can be checked against the real serializer both ways.
//   mono Trivium.exe write DIR    writes every case as DIR/<case>.nrbf and DIR/<case>.json
//   mono Trivium.exe read FILE    reads FILE with BinaryFormatter and prints its values as JSON
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

#if OTHER_SHAPE
// Another build of the game: members reordered, one gone, two added, another library name.
[assembly: AssemblyVersion("1.4.2.0")]

[Serializable]
class UserData {
    public bool? showAds;
    public Dictionary<string, List<string>> categoryQuestionsAsked;
    public string playerName;
    public int? credits;
    public List<int> recentScores;
    public Dictionary<string, int> categoryPoints;

    public int? showRatePopupCounter { get { return null; } }
}
#else
[Serializable]
class UserData {
    public Dictionary<string, int> categoryPoints;
    public Dictionary<string, List<string>> categoryQuestionsAsked;
    public int? credits;
    public bool? showAds;
    public int? showRatePopupCounter;
}
#endif

// Files may name any library; the values always land in this build's UserData.
class AnyLibraryBinder : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        if (typeName == "UserData") return typeof(UserData);
        return Type.GetType(typeName + ", " + assemblyName);
    }
}

static class Program {
    // A string object of its own, as one read from a content file would be; literals are interned.
    static string Fresh(string s) { return new string(s.ToCharArray()); }

    static string Uuid(int i) {
        uint h = (uint)i * 2654435761u;
        return string.Format("{0:x8}-{1:x4}-4{2:x3}-8{3:x3}-{4:x12}", h, i & 0xffff, (i * 7) & 0xfff,
            (i * 13) & 0xfff, (long)i * 1000003L);
    }

    static UserData Defaults() {
        var u = new UserData();
        u.categoryPoints = new Dictionary<string, int>();
        u.categoryQuestionsAsked = new Dictionary<string, List<string>>();
#if !OTHER_SHAPE
        u.credits = 100; u.showAds = true; u.showRatePopupCounter = 2;
#endif
        return u;
    }

#if !OTHER_SHAPE
    static List<string> Answered(int first, int count) {
        var list = new List<string>();
        for (int i = 0; i < count; i++) list.Add(Fresh(Uuid(first + i)));
        return list;
    }

    static UserData Typical() {
        var u = Defaults();
        u.categoryPoints.Add(Fresh("history"), 120);
        u.categoryPoints.Add(Fresh("science"), 45);
        u.categoryPoints.Add(Fresh("geography"), 300);
        u.categoryQuestionsAsked.Add(Fresh("history-1"), Answered(0, 1));
        u.categoryQuestionsAsked.Add(Fresh("history-2"), Answered(1, 3));
        u.categoryQuestionsAsked.Add(Fresh("science-1"), Answered(4, 4));
        u.categoryQuestionsAsked.Add(Fresh("geography-1"), Answered(8, 5));
        u.credits = 85; u.showAds = false; u.showRatePopupCounter = -1;
        return u;
    }

    static UserData NonAscii() {
        var u = Defaults();
        var longKey = new StringBuilder();
        while (longKey.Length < 8300) longKey.Append("ключ");  // over 16384 UTF-8 bytes
        u.categoryPoints.Add(Fresh("géographie"), 10);
        u.categoryPoints.Add(Fresh("история"), 20);
        u.categoryPoints.Add(Fresh("日本の歴史"), 30);
        u.categoryPoints.Add(Fresh("\U0001F3B5 music"), 40);
        u.categoryPoints.Add(Fresh("\uD800lone"), 50);
        u.categoryPoints.Add("", 60);
        u.categoryPoints.Add(longKey.ToString(), 70);
        u.categoryQuestionsAsked.Add(Fresh("géographie-1"), new List<string> { Fresh("ü-1"), "", Fresh("ß-2") });
        u.categoryQuestionsAsked.Add(Fresh("история-1"), new List<string>());
        u.categoryQuestionsAsked.Add(Fresh("\U0001F3B5-1"), new List<string>());
        u.categoryQuestionsAsked.Add(Fresh("日本-1"), new List<string> { "", Fresh(new string('x', 200)) });
        u.credits = 0; u.showAds = true; u.showRatePopupCounter = 0;
        return u;
    }

    static UserData Uuids2000() {
        var u = Defaults();
        int[] counts = new int[40];
        counts[0] = 1100; counts[1] = 300; counts[2] = 256; counts[3] = 257; counts[4] = 4;
        for (int i = 5; i < 39; i++) counts[i] = 2;
        counts[39] = 15;
        int next = 0;
        for (int i = 0; i < 40; i++) {
            u.categoryPoints.Add(Fresh("category-" + i), i * 37 - 200);
            u.categoryQuestionsAsked.Add(Fresh("level-" + i), Answered(next, counts[i]));
            next += counts[i];
        }
        u.credits = int.MaxValue; u.showAds = false; u.showRatePopupCounter = int.MinValue;
        return u;
    }

    // Maps whose history shows: removals reuse slots, overwrites and Clear count, strings and a
    // list are shared objects, and the bucket array never shrinks.
    static UserData HistoryMaps() {
        var u = Defaults();
        var shared = Fresh("shared-id");
        for (int i = 0; i < 10; i++) u.categoryPoints.Add(Fresh("c" + i), i);
        for (int i = 2; i < 9; i++) u.categoryPoints.Remove("c" + i);
        u.categoryPoints.Add(shared, 7);
        u.categoryPoints["c0"] = 99;
        u.categoryPoints["c5"] = 5;
        var q = u.categoryQuestionsAsked;
        q.Add(Fresh("gone-1"), Answered(0, 2));
        q.Add(Fresh("gone-2"), Answered(2, 2));
        q.Clear();
        var both = Answered(10, 3);
        both.Add(shared);
        q.Add(shared, both);
        q.Add(Fresh("same-list"), both);
        q.Add(Fresh("other"), new List<string> { shared, shared, Fresh(Uuid(20)) });
        q.Remove("same-list");
        q.Add(Fresh("last"), Answered(30, 1));
        u.credits = 12; u.showAds = true; u.showRatePopupCounter = 1;
        return u;
    }

    // Lists whose history shows: capacity and _version come from what was done, not from the items.
    static UserData HistoryLists() {
        var u = Defaults();
        u.categoryPoints.Add(Fresh("removed"), 1);
        u.categoryPoints.Remove("removed");
        var q = u.categoryQuestionsAsked;
        var grown = Answered(0, 5);
        grown.RemoveAt(0);
        q.Add(Fresh("grown-then-removed"), grown);
        q.Add(Fresh("from-array"), new List<string>(new[] { Fresh(Uuid(10)), Fresh(Uuid(11)), Fresh(Uuid(12)) }));
        var cleared = Answered(20, 6);
        cleared.Clear();
        q.Add(Fresh("cleared"), cleared);
        var edited = Answered(30, 2);
        edited.Insert(0, Fresh(Uuid(32)));
        edited[2] = Fresh(Uuid(33));
        q.Add(Fresh("edited"), edited);
        q.Add(Fresh("empty-1"), new List<string>());
        q.Add(Fresh("empty-0"), new List<string>(0));
        var sized = new List<string>(10);
        sized.Add(Fresh(Uuid(40)));
        q.Add(Fresh("capacity-10"), sized);
        var trimmed = Answered(50, 5);
        trimmed.TrimExcess();
        q.Add(Fresh("trimmed"), trimmed);
        u.credits = 3; u.showAds = null; u.showRatePopupCounter = 4;
        return u;
    }

    // A list whose capacity was set far above its size: the padding nulls of its array are one
    // null run in the file, but millions of values once read.
    static UserData LongNullRun() {
        var u = Defaults();
        var list = new List<string>(3000000);
        list.Add(Fresh(Uuid(1)));
        u.categoryQuestionsAsked.Add(Fresh("big-capacity"), list);
        return u;
    }

    // A null uuid and a null list: the game reads the list as empty and skips the uuid.
    static UserData NullEntries() {
        var u = Defaults();
        u.categoryQuestionsAsked.Add(Fresh("null-uuid"), new List<string> { Fresh(Uuid(1)), null });
        u.categoryQuestionsAsked.Add(Fresh("null-list"), null);
        return u;
    }
#else
    static UserData OtherShape() {
        var u = Defaults();
        u.categoryPoints.Add(Fresh("history"), 5);
        u.categoryQuestionsAsked.Add(Fresh("history-1"), new List<string> { Fresh(Uuid(1)) });
        u.playerName = Fresh("Ada");
        u.recentScores = new List<int> { 3, 1, 4 };
        u.credits = 55; u.showAds = false;
        return u;
    }
#endif

    static Dictionary<string, UserData> Cases() {
        var cases = new Dictionary<string, UserData>();
#if OTHER_SHAPE
        cases["other_shape"] = OtherShape();
#else
        cases["defaults"] = Defaults();
        var none = Defaults();
        none.credits = null; none.showAds = null; none.showRatePopupCounter = null;
        cases["optional_none"] = none;
        var absent = new UserData();
        absent.credits = 40; absent.showAds = true; absent.showRatePopupCounter = 0;
        cases["maps_absent"] = absent;
        cases["typical"] = Typical();
        cases["non_ascii"] = NonAscii();
        cases["uuids_2000"] = Uuids2000();
        cases["history_maps"] = HistoryMaps();
        cases["history_lists"] = HistoryLists();
        cases["null_entries"] = NullEntries();
        cases["long_null_run"] = LongNullRun();
#endif
        return cases;
    }

#if !OTHER_SHAPE
    // Files no serializer writes but BinaryFormatter reads, made by patching written ones: a
    // stream header with minor version 1, and a string that reuses the object id of an earlier
    // string (references then resolve to the later one).
    static Dictionary<string, byte[]> Derived(string dir) {
        var derived = new Dictionary<string, byte[]>();
        var minor = File.ReadAllBytes(Path.Combine(dir, "typical.nrbf"));
        minor[13] = 1;  // after the record type, RootId, HeaderId and MajorVersion
        derived["minor_version"] = minor;
        var dup = File.ReadAllBytes(Path.Combine(dir, "history_maps.nrbf"));
        int shared = FindString(dup, "shared-id"), later = FindString(dup, "c9");
        Array.Copy(dup, shared + 1, dup, later + 1, 4);
        derived["duplicate_string_id"] = dup;
        return derived;
    }

    // The offset of the BinaryObjectString record holding `s` (shorter than 128 bytes).
    static int FindString(byte[] b, string s) {
        byte[] text = Encoding.UTF8.GetBytes(s);
        for (int i = 0; i + 6 + text.Length <= b.Length; i++) {
            if (b[i] != 6 || b[i + 5] != text.Length) continue;
            bool same = true;
            for (int j = 0; j < text.Length && same; j++) same = b[i + 6 + j] == text[j];
            if (same) return i;
        }
        throw new Exception("no string record \"" + s + "\"");
    }
#endif

    static void Quote(StringBuilder sb, string s) {
        if (s == null) { sb.Append("null"); return; }
        sb.Append('"');
        foreach (char c in s) {
            if (c == '"' || c == '\\') sb.Append('\\').Append(c);
            else if (c < 0x20) sb.AppendFormat("\\u{0:x4}", (int)c);
            else sb.Append(c);
        }
        sb.Append('"');
    }

    static string Opt<T>(T? v, Func<T, string> f) where T : struct { return v.HasValue ? f(v.Value) : "null"; }

    // One member a line, map entries in enumeration order, so two prints compare with diff.
    static string ToJson(UserData u) {
        var sb = new StringBuilder("{\n  \"categoryPoints\": ");
        if (u.categoryPoints == null) sb.Append("null");
        else {
            sb.Append('{');
            bool first = true;
            foreach (var kv in u.categoryPoints) {
                if (!first) sb.Append(", ");
                first = false;
                Quote(sb, kv.Key); sb.Append(": ").Append(kv.Value);
            }
            sb.Append('}');
        }
        sb.Append(",\n  \"categoryQuestionsAsked\": ");
        if (u.categoryQuestionsAsked == null) sb.Append("null");
        else {
            sb.Append('{');
            bool first = true;
            foreach (var kv in u.categoryQuestionsAsked) {
                sb.Append(first ? "\n    " : ",\n    ");
                first = false;
                Quote(sb, kv.Key); sb.Append(": ");
                if (kv.Value == null) { sb.Append("null"); continue; }
                sb.Append('[');
                for (int i = 0; i < kv.Value.Count; i++) {
                    if (i > 0) sb.Append(", ");
                    Quote(sb, kv.Value[i]);
                }
                sb.Append(']');
            }
            sb.Append(first ? "}" : "\n  }");
        }
        sb.Append(",\n  \"credits\": ").Append(Opt(u.credits, x => x.ToString()));
        sb.Append(",\n  \"showAds\": ").Append(Opt(u.showAds, x => x ? "true" : "false"));
        sb.Append(",\n  \"showRatePopupCounter\": ").Append(Opt(u.showRatePopupCounter, x => x.ToString()));
        sb.Append("\n}\n");
        return sb.ToString();
    }

    static UserData Read(string path) {
        var formatter = new BinaryFormatter();
        formatter.Binder = new AnyLibraryBinder();
        using (var s = File.OpenRead(path)) return (UserData)formatter.Deserialize(s);
    }

    static int Main(string[] args) {
        var utf8 = new UTF8Encoding(false);
        if (args.Length == 2 && args[0] == "write") {
            foreach (var c in Cases()) {
                string bin = Path.Combine(args[1], c.Key + ".nrbf");
                using (var s = File.Create(bin)) new BinaryFormatter().Serialize(s, c.Value);
                File.WriteAllText(Path.Combine(args[1], c.Key + ".json"), ToJson(Read(bin)), utf8);
            }
#if !OTHER_SHAPE
            foreach (var d in Derived(args[1])) {
                string bin = Path.Combine(args[1], d.Key + ".nrbf");
                File.WriteAllBytes(bin, d.Value);
                File.WriteAllText(Path.Combine(args[1], d.Key + ".json"), ToJson(Read(bin)), utf8);
            }
#endif
            return 0;
        }
        if (args.Length == 2 && args[0] == "read") {
            try {
                byte[] text = utf8.GetBytes(ToJson(Read(args[1])));
                using (var o = Console.OpenStandardOutput()) o.Write(text, 0, text.Length);
                return 0;
            } catch (Exception e) {
                Console.Error.WriteLine(args[1] + ": " + e.Message);
                return 1;
            }
        }
        Console.Error.WriteLine("usage: write DIR | read FILE");
        return 2;
    }
}
