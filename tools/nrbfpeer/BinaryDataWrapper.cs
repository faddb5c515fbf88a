// The save file's root class as the platform declares it, built into the library
// "com.brenhal.core" so that its records name the same class and library as ours.
using System;
using System.Collections.Specialized;

namespace com.brenhal.core {
  [Serializable]
  public class BinaryDataWrapper {
    public OrderedDictionary keyedValues = new OrderedDictionary();
  }
}
