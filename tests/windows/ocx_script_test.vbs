' Pushcam.ocx from VBScript: properties by name, an error through Err, Connect and Disconnect.
' Arguments: the simulated unit's HTTP port, a loopback port where nothing listens.
Option Explicit
Dim control, unitPort, closedPort
unitPort = CLng(WScript.Arguments(0))
closedPort = CLng(WScript.Arguments(1))
Set control = CreateObject("KeshSrvPushXControl1.KeshSrvPushX")

control.QuadMode = 5
WScript.Echo "QuadMode " & CInt(control.QuadMode)
control.Resolution = 257
WScript.Echo "Resolution " & control.Resolution
control.DisplayText = "Lobby"
WScript.Echo "DisplayText " & control.DisplayText
WScript.Echo "GetMultiMode " & control.GetMultiMode()

control.URL = "127.0.0.1"
control.WebPort = unitPort
control.QuadMode = False
control.Connect
WScript.Echo "ConnectionStatus " & control.ConnectionStatus
control.Disconnect

' A playback step needs the unit's update request: with nothing listening it fails.
control.WebPort = closedPort
control.PlaybackMode = True
control.Connect
On Error Resume Next
control.PlayCamNum = 5
WScript.Echo "Error " & Hex(Err.Number) & " from " & Err.Source & ": " & Err.Description
On Error GoTo 0
control.Disconnect
WScript.Echo "VBSCRIPT DONE"
