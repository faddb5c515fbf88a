// The platform side of the save-file format checks: writes and reads BinaryDataWrapper files
// with the platform's own BinaryFormatter.
//   NrbfPeer.exe write FILE    the standard collection (every value kind, 1,000 entries)
//   NrbfPeer.exe shared FILE   a small collection whose values reuse other string objects
//   NrbfPeer.exe dump FILE     one line per entry: position, key, kind, value (see Line)
// Exit status 0 on success, 1 with a message on stderr otherwise.
using System;
using System.Collections;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using com.brenhal.core;

static class NrbfPeer {
  static string Hex(byte[] bytes) {
    var text = new StringBuilder();
    foreach (byte b in bytes) text.Append(b.ToString("x2"));
    return text.ToString();
  }

  // Floats by bit pattern and strings by UTF-8 bytes, so NaN payloads, -0 and every
  // character compare exactly.
  static string Line(int position, string key, object value) {
    string kind, text;
    if (value is bool) { kind = "bool"; text = (bool)value ? "1" : "0"; }
    else if (value is int) { kind = "int"; text = ((int)value).ToString(System.Globalization.CultureInfo.InvariantCulture); }
    else if (value is float) { kind = "float"; text = BitConverter.ToUInt32(BitConverter.GetBytes((float)value), 0).ToString("x8"); }
    else if (value is double) { kind = "double"; text = BitConverter.DoubleToInt64Bits((double)value).ToString("x16"); }
    else if (value is string) { kind = "string"; text = Hex(Encoding.UTF8.GetBytes((string)value)); }
    else { kind = "other"; text = value == null ? "null" : value.GetType().FullName; }
    return position + " " + Hex(Encoding.UTF8.GetBytes(key)) + " " + kind + " " + text;
  }

  // Every string value is a distinct object except the empty string, which the platform
  // keeps as one; the same rule as the collection the tests build.
  static BinaryDataWrapper Standard() {
    var w = new BinaryDataWrapper();
    var d = w.keyedValues;
    d.Add("bool.true", true);
    d.Add("bool.false", false);
    d.Add("int.zero", 0);
    d.Add("int.min", int.MinValue);
    d.Add("int.max", int.MaxValue);
    d.Add("int.negative", -42);
    d.Add("float.nan", float.NaN);
    d.Add("float.+inf", float.PositiveInfinity);
    d.Add("float.-inf", float.NegativeInfinity);
    d.Add("float.-0", -0.0f);
    d.Add("float.max", float.MaxValue);
    d.Add("float.epsilon", float.Epsilon);
    d.Add("float.third", 1.0f / 3.0f);
    d.Add("double.nan", double.NaN);
    d.Add("double.+inf", double.PositiveInfinity);
    d.Add("double.-inf", double.NegativeInfinity);
    d.Add("double.-0", -0.0);
    d.Add("double.max", double.MaxValue);
    d.Add("double.epsilon", double.Epsilon);
    d.Add("double.tenth", 0.1);
    d.Add("string.empty", "");
    d.Add("", "empty key");
    d.Add("string.empty.again", "");
    d.Add("string.accents", "d\u00e9j\u00e0 vu \u00e7a");
    d.Add("string.cjk", "\u4e2d\u6587\u5b57");
    d.Add("string.emoji", "\ud83d\ude00\ud83c\udfae");
    d.Add("\u043a\u043b\u044e\u0447", "\u0437\u043d\u0430\u0447\u0435\u043d\u0438\u0435");
    d.Add("string.long", new string('x', 300));
    d.Add("string.control", "tab\tline\nnul\u0000end");
    for (int i = d.Count; i < 1000; ++i) {
      string key = "key." + i;
      switch (i % 5) {
        case 0: d.Add(key, i % 2 == 0); break;
        case 1: d.Add(key, i * 7919 - 500000); break;
        case 2: d.Add(key, (float)i / 8.0f); break;
        case 3: d.Add(key, i * 0.25 + 0.1); break;
        default: d.Add(key, "value \u00e9 " + i); break;
      }
    }
    return w;
  }

  static BinaryDataWrapper Shared() {
    var w = new BinaryDataWrapper();
    string text = "shared";
    w.keyedValues.Add("first", text);
    w.keyedValues.Add("second", text);
    w.keyedValues.Add("key as value", "first");
    return w;
  }

  static void Write(BinaryDataWrapper wrapper, string path) {
    using (var file = File.Create(path)) new BinaryFormatter().Serialize(file, wrapper);
  }

  static int Main(string[] args) {
    try {
      if (args.Length == 2 && args[0] == "write") { Write(Standard(), args[1]); return 0; }
      if (args.Length == 2 && args[0] == "shared") { Write(Shared(), args[1]); return 0; }
      if (args.Length == 2 && args[0] == "dump") {
        BinaryDataWrapper wrapper;
        using (var file = File.OpenRead(args[1])) wrapper = (BinaryDataWrapper)new BinaryFormatter().Deserialize(file);
        var output = new StringBuilder();
        int position = 0;
        foreach (DictionaryEntry entry in wrapper.keyedValues)
          output.Append(Line(position++, (string)entry.Key, entry.Value)).Append('\n');
        var stdout = Console.OpenStandardOutput();
        byte[] bytes = Encoding.ASCII.GetBytes(output.ToString());
        stdout.Write(bytes, 0, bytes.Length);
        return 0;
      }
      Console.Error.WriteLine("usage: NrbfPeer.exe write|shared|dump FILE");
      return 1;
    } catch (Exception error) {
      Console.Error.WriteLine("NrbfPeer: " + error.GetType().FullName + ": " + error.Message);
      return 1;
    }
  }
}
