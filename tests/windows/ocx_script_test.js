// Pushcam.ocx from JScript: the same calls as the VBScript test.
// Arguments: the simulated unit's HTTP port, a loopback port where nothing listens.
var unitPort = parseInt(WScript.Arguments(0), 10);
var closedPort = parseInt(WScript.Arguments(1), 10);
var control = new ActiveXObject("KeshSrvPushXControl1.KeshSrvPushX");

control.QuadMode = 5;
WScript.Echo("QuadMode " + (control.QuadMode ? -1 : 0));
control.Resolution = 257;
WScript.Echo("Resolution " + control.Resolution);
control.DisplayText = "Lobby";
WScript.Echo("DisplayText " + control.DisplayText);
WScript.Echo("GetMultiMode " + control.GetMultiMode());

control.URL = "127.0.0.1";
control.WebPort = unitPort;
control.QuadMode = false;
control.Connect();
WScript.Echo("ConnectionStatus " + control.ConnectionStatus);
control.Disconnect();

control.WebPort = closedPort;
control.PlaybackMode = true;
control.Connect();
try {
  control.PlayCamNum = 5;
  WScript.Echo("Error none");
} catch (e) {
  WScript.Echo("Error " + (e.number >>> 0).toString(16).toUpperCase() + ": " + e.description);
}
control.Disconnect();
WScript.Echo("JSCRIPT DONE");
